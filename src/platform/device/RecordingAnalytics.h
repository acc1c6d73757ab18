// An analytics backend for tests: it keeps every design event in order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/Analytics.h"

namespace holdout {

class RecordingAnalytics : public AnalyticsBackend {
public:
    std::vector<std::string> events;

    void DesignEvent(const std::string& eventName) override { events.push_back(eventName); }
    /// How many times `eventName` was recorded.
    int Count(const std::string& eventName) const {
        return static_cast<int>(std::count(events.begin(), events.end(), eventName));
    }
};

}  // namespace holdout
