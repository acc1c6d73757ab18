// One authored reminder: its title, its text and its delay in hours from the day's start hour.
#pragma once

#include <string>

#include "platform/authoring/Schema.h"

namespace holdout {

struct LocalNotificationData {
    std::string title;
    std::string content;
    int delayInHour = 0;

    static void Describe(Schema<LocalNotificationData>& s) {
        s.Field("title", &LocalNotificationData::title)
            .Field("content", &LocalNotificationData::content)
            .Field("delayInHour", &LocalNotificationData::delayInHour);
    }
};

}  // namespace holdout
