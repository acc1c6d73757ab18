#include "platform/log/Log.h"

#include <cstdio>

namespace holdout {
namespace {
Log::Sink& SinkSlot() {
    static Log::Sink sink;
    return sink;
}
LogLevel gMinimum = LogLevel::Info;
bool gEcho = true;
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    if (level < gMinimum) return;
    if (gEcho) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
    }
    if (SinkSlot()) SinkSlot()(level, line);
}

void Log::SetSink(Sink sink) {
    SinkSlot() = std::move(sink);
}
void Log::SetMinimumLevel(LogLevel level) {
    gMinimum = level;
}
void Log::SetEcho(bool echo) {
    gEcho = echo;
}

}  // namespace holdout
