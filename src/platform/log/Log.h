// The game's log: a few informative lines and errors, to stderr and to an optional sink that
// tests use to read what was said. Any thread may write: lines are written whole, one at a time, and the
// sink is called under the same lock (so it never runs twice at once, and SetSink waits for it).
#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace holdout {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, const std::string& line);
    template <class... Args>
    static void Info(const Args&... args) {
        Write(LogLevel::Info, Join(args...));
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Write(LogLevel::Warning, Join(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Write(LogLevel::Error, Join(args...));
    }

    /// Replaces the sink that receives every line as well as stderr; an empty sink removes it.
    static void SetSink(Sink sink);
    /// Lines below this level are dropped (tests and benchmarks silence the info lines).
    static void SetMinimumLevel(LogLevel level);
    /// When false, nothing goes to stderr (the sink still hears every line).
    static void SetEcho(bool echo);

private:
    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream s;
        (s << ... << args);
        return s.str();
    }
};

}  // namespace holdout
