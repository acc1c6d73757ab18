// Reminders while the player is away: on pause and on quit the authored notifications are
// scheduled for the coming hours and days (counted from a fixed hour of the day, plus a few random
// minutes); on start and resume they are all cancelled. The texts rotate by one every new day on
// which reminders are scheduled ("NotificationOffset", "NotificationOffsetDate").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/LocalNotificationData.h"

namespace holdout {

class LocalNotificationManager : public Component {
public:
    /// Raised after each scheduling pass.
    Action<> NotificationScheduled;
    static inline Ref<LocalNotificationManager> Instance;

    /// Schedule within seconds instead of hours (trying the reminders out).
    bool testMode = false;
    /// The base of the channel's id and name.
    std::string channelName = "Holdout";
    std::vector<LocalNotificationData> localNotifications;
    /// Hour of the day (0..23) from which the delays count.
    int startClock = 19;
    /// The random minute added to startClock is 0..minuteRange.
    int minuteRange = 30;
    /// A reminder is sent only when the hours part of its time from now is at least this.
    int startDiff_tillClock = 1;
    glm::vec4 accentColor{1.f, 0.6f, 0.1f, 1.f};
    /// The intent data of the notification the game was opened from; empty when none.
    static inline std::string LastNotificationData;
    bool granted = false;

    static constexpr const char* OffsetStoreKey = "NotificationOffset";
    static constexpr const char* DateStoreKey = "NotificationOffsetDate";
    /// The rotation of texts against delays.
    static int ContentOffset();
    static void SetContentOffset(int offset);
    /// The local time of the last rotation step; written as now when first read.
    static int64_t LastOffsetDate();
    static void SetLastOffsetDate(int64_t localSeconds);

    std::string ChannelId() const { return channelName + "_channel"; }

    /// Schedules every authored reminder from now, rotating the texts on a new day.
    void SetNotification_ScheduleRetuntion();
    void ScheduleLocalNotification_Date(const std::string& titleString, const std::string& bodyString,
                                        int64_t targetDate, const std::string& intent);
    void CancelAll();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Describe(Schema<LocalNotificationManager>& s);
};

}  // namespace holdout
