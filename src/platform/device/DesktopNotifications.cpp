/*
 * Keeps channels and scheduled notifications in memory and rewrites the whole JSON file from both
 * lists after a change. The public methods alter a list first and then call Write, which reads
 * only those lists. Nothing is read back from disk, so a new instance starts empty and its first
 * write replaces what an earlier run left.
 */
#include "platform/device/DesktopNotifications.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device/LocalClock.h"
#include "platform/log/Log.h"

namespace holdout {

DesktopNotifications::DesktopNotifications(std::filesystem::path saveDir) {
    if (!saveDir.empty()) file_ = saveDir / "notifications.json";
}

bool DesktopNotifications::DeleteChannel(const std::string& id) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&id](const NotificationChannel& c) { return c.id == id; });
    // An unknown id returns before Write, leaving the file untouched. Notifications already
    // scheduled on a deleted channel stay in the list.
    if (it == channels_.end()) return false;
    channels_.erase(it);
    Write();
    return true;
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Removing any channel with the same id keeps ids unique. Registering "a" again after "a", "b"
    // gives "b", "a" with the new settings, and writes the file twice.
    DeleteChannel(channel.id);
    channels_.push_back(channel);
    Log::Info("notifications: channel '", channel.id, "' registered");
    Write();
}

void DesktopNotifications::CancelAll() {
    if (!scheduled_.empty()) Log::Info("notifications: ", scheduled_.size(), " cancelled");
    scheduled_.clear();
    Write();
}

void DesktopNotifications::Send(const LocalNotification& notification) {
    Log::Info("notifications: '", notification.title, "' at ", LocalClock::Format(notification.fireTime),
              " on channel '", notification.channelId, "'");
    // Nothing here compares fireTime with the clock, so an entry stays listed until CancelAll,
    // even once its time has passed.
    scheduled_.push_back(notification);
    Write();
}

void DesktopNotifications::Write() const {
    if (file_.empty()) return;
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : channels_)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance},
                            {"showBadge", c.showBadge},
                            {"enableLights", c.enableLights},
                            {"enableVibration", c.enableVibration},
                            {"canBypassDnd", c.canBypassDnd},
                            {"lockScreenVisibility", c.lockScreenVisibility}});
    nlohmann::json scheduled = nlohmann::json::array();
    for (const auto& n : scheduled_)
        scheduled.push_back({{"channel", n.channelId},
                             {"title", n.title},
                             {"text", n.text},
                             {"fireTime", LocalClock::Format(n.fireTime)},
                             {"smallIcon", n.smallIcon},
                             {"largeIcon", n.largeIcon},
                             {"color", n.color},
                             {"style", n.style},
                             {"intent", n.intentData}});
    const nlohmann::json doc = {{"channels", channels}, {"scheduled", scheduled}};
    // Written beside and renamed over, so a reader never sees half a file.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    {
        // The inner block closes the stream, flushing it, before the rename below moves the file
        // into place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Warning("notifications: cannot write ", file_.string());
            return;
        }
        out << doc.dump(2) << "\n";
    }
    // With an error code the rename reports failure without throwing, so a failed write costs only
    // a warning and the lists in memory stay current.
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    if (ec) Log::Warning("notifications: cannot write ", file_.string(), ": ", ec.message());
}

}  // namespace holdout
