#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace holdout {
namespace {
// Every line is written under one lock: the store's checkpointer and the navigation builder log from
// their own threads. Recursive, so a sink that logs does not deadlock.
std::recursive_mutex& WriteMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
Log::Sink& SinkSlot() {
    static Log::Sink sink;
    return sink;
}
std::atomic<LogLevel> gMinimum{LogLevel::Info};
std::atomic<bool> gEcho{true};
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    if (level < gMinimum.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(WriteMutex());
    if (gEcho.load(std::memory_order_relaxed)) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
    }
    if (SinkSlot()) SinkSlot()(level, line);
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(WriteMutex());
    SinkSlot() = std::move(sink);
}
void Log::SetMinimumLevel(LogLevel level) {
    gMinimum.store(level, std::memory_order_relaxed);
}
void Log::SetEcho(bool echo) {
    gEcho.store(echo, std::memory_order_relaxed);
}

}  // namespace holdout
