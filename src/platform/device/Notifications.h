// The local-notification facility: channels, notifications scheduled for a local date and time,
// cancelling them all, and the notification the app was opened from. With no backend set nothing
// is scheduled.
//
// The Android backend implements NotificationBackend over JNI on the platform's notification
// manager: channels are NotificationChannel objects (importance, badge, lights, vibration,
// do-not-disturb bypass, lock-screen visibility); Send builds a notification with the two icons
// from the app's resources, the accent colour and the big-text style, and hands it to the alarm
// service for its fire time, so it shows while the game is closed; CancelAll cancels the
// scheduled alarms and clears shown notifications; OpeningIntentData reads the extra that the
// launching intent carries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace holdout {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    /// 3: the default importance.
    int importance = 3;
    bool showBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    /// 0: private.
    int lockScreenVisibility = 0;
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// Local seconds (see LocalClock).
    int64_t fireTime = 0;
    /// RGBA, 0..1.
    std::array<float, 4> color{1.f, 1.f, 1.f, 1.f};
    /// 2: big text.
    int style = 2;
    /// Empty: none.
    std::string intentData;
};

class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    /// False when there was no such channel or the platform refused.
    virtual bool DeleteChannel(const std::string& id) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void CancelAll() = 0;
    virtual void Send(const LocalNotification& notification) = 0;
    /// The intent data of the notification the app was opened from; empty when none.
    virtual std::string OpeningIntentData() { return {}; }
};

class Notifications {
public:
    /// The backend in use, or null; not owned (the app keeps it for the run).
    static void SetBackend(NotificationBackend* backend);
    static NotificationBackend* Backend();
};

}  // namespace holdout
