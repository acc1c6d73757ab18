// The desktop analytics backend: every design event is logged and appended as one JSON line
// ({"event": "...", "time": <unix seconds>, "session": n}) to analytics.jsonl in the save folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/device/Analytics.h"

namespace holdout {

class DesktopAnalytics : public AnalyticsBackend {
public:
    /// `saveDir` empty: log only. The file is opened per event, so a crash loses nothing recorded.
    explicit DesktopAnalytics(std::filesystem::path saveDir);

    void DesignEvent(const std::string& eventName) override;
    /// The file events are appended to (empty when logging only).
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::int64_t session_;
};

}  // namespace holdout
