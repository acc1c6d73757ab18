// The desktop notification backend: nothing pops up; the channels and the notifications scheduled
// now are written as JSON to notifications.json in the save folder after every change, and each
// change is logged.
//
//   { "channels": [{"id": "...", "name": "...", ...}],
//     "scheduled": [{"title": "...", "text": "...", "fireTime": "2026-12-26 19:04:00", ...}] }
#pragma once

#include <filesystem>
#include <vector>

#include "platform/device/Notifications.h"

namespace holdout {

class DesktopNotifications : public NotificationBackend {
public:
    /// `saveDir` empty: log only.
    explicit DesktopNotifications(std::filesystem::path saveDir);

    bool DeleteChannel(const std::string& id) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    void Send(const LocalNotification& notification) override;

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    /// The notifications scheduled now, in the order they were sent.
    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }
    /// The file the schedule is written to (empty when logging only).
    const std::filesystem::path& File() const { return file_; }

private:
    void Write() const;

    std::filesystem::path file_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
};

}  // namespace holdout
