/*
 * Logs each event, then appends it to a file if the constructor was given a folder. All events
 * from one instance carry the same session number, the construction time in whole seconds, so
 * instances built within one second share it.
 */
#include "platform/device/DesktopAnalytics.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace holdout {

DesktopAnalytics::DesktopAnalytics(std::filesystem::path saveDir)
    : session_(std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count()) {
    if (!saveDir.empty()) file_ = saveDir / "analytics.jsonl";
}

void DesktopAnalytics::DesignEvent(const std::string& eventName) {
    Log::Info("analytics: design event '", eventName, "'");
    if (file_.empty()) return;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Dividing by 1000.0 keeps the fraction: 1500 ms is written as 1.5.
    nlohmann::json line = {
        {"event", eventName}, {"time", static_cast<double>(now) / 1000.0}, {"session", session_}};
    const std::string text = line.dump() + "\n";
    // Append mode keeps the lines of earlier runs.
    std::FILE* f = std::fopen(file_.c_str(), "ab");
    if (!f) {
        Log::Warning("analytics: cannot append to ", file_.string());
        return;
    }
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace holdout
