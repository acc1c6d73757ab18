/*
 * Keeps one manager alive across scene loads and rebuilds the whole set of reminders each time the
 * game is paused or quits. A pass fixes a base time for the day, advances a stored text offset if
 * the day has changed, then pairs each authored delay with a rotated text and hands the result to
 * the notification backend. The offset and its date live in the preferences, so the rotation
 * carries on between sessions. Without a backend nothing is sent, but the offset still advances.
 */
#include "services/LocalNotificationManager.h"

#include "core/Prefs.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Notifications.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {

int LocalNotificationManager::ContentOffset() {
    return Prefs::GetInt(OffsetStoreKey, 0);
}

void LocalNotificationManager::SetContentOffset(int offset) {
    Prefs::SetInt(OffsetStoreKey, offset);
}

int64_t LocalNotificationManager::LastOffsetDate() {
    int64_t stored = 0;
    if (Prefs::HasKey(DateStoreKey) && LocalClock::Parse(Prefs::GetString(DateStoreKey), stored))
        return stored;
    // Never written, or unreadable: today it is.
    const int64_t now = LocalClock::Now();
    // Storing now makes the caller's day comparison come out equal, so the very first pass uses
    // offset 0 instead of stepping at once.
    SetLastOffsetDate(now);
    return now;
}

void LocalNotificationManager::SetLastOffsetDate(int64_t localSeconds) {
    Prefs::SetString(DateStoreKey, LocalClock::Format(localSeconds));
}

void LocalNotificationManager::OnCreate() {
    if (GetNode()->IsDestroyed()) return;
    // A later copy, for example from a reloaded scene, removes its whole node, so the first
    // manager stays the one that schedules.
    if (Instance && Instance.Get() != this) {
        Destroy(GetNode());
        return;
    }
    Instance = Ref<LocalNotificationManager>(this);
    if (Engine* engine = Engine::CurrentOrNull()) engine->Scenes().KeepAcrossLoads(GetNode()->Root());
    NotificationBackend* backend = Notifications::Backend();
    LastNotificationData = backend ? backend->OpeningIntentData() : std::string();
}

void LocalNotificationManager::OnDestroy() {
    // A rejected copy is destroyed too; this test keeps it from clearing the reference to the
    // surviving manager.
    if (Instance.Unchecked() == this) Instance.Reset();
}

void LocalNotificationManager::OnStart() {
    granted = true;
    NotificationBackend* backend = Notifications::Backend();
    if (!backend) return;
    backend->DeleteChannel(ChannelId());  // there may be none yet
    NotificationChannel channel;
    channel.id = ChannelId();
    channel.name = channelName + " Channel";
    channel.description = "Local notifications";
    backend->RegisterChannel(channel);
    // Reminders left from the previous session are dropped, as the player is back.
    backend->CancelAll();
}

void LocalNotificationManager::CancelAll() {
    if (NotificationBackend* backend = Notifications::Backend()) backend->CancelAll();
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    // Runs on pause and on resume. Cancelling before scheduling keeps a pause followed by a quit
    // from leaving two sets of reminders.
    CancelAll();
    if (paused) SetNotification_ScheduleRetuntion();
}

void LocalNotificationManager::OnApplicationQuit() {
    CancelAll();
    SetNotification_ScheduleRetuntion();
}

void LocalNotificationManager::SetNotification_ScheduleRetuntion() {
    const int64_t now = LocalClock::Now();
    const LocalDateTime clock = LocalClock::Split(now);
    // The upper bound is exclusive, hence the + 1: a minuteRange of 30 draws 0 to 30. One draw
    // serves the whole pass, so the reminders keep their authored spacing.
    const int minute = Random::Range(0, minuteRange + 1);
    // Today at startClock:minute, keeping the current seconds.
    const int64_t base = now + static_cast<int64_t>(startClock - clock.hour) * 3600 +
                         static_cast<int64_t>(minute - clock.minute) * 60;

    // Steps at most once per pass, however many days have gone by; further passes on the same day
    // reuse the offset.
    if (LocalClock::Day(now) != LocalClock::Day(LastOffsetDate())) {
        SetLastOffsetDate(now);
        SetContentOffset(ContentOffset() + 1);
    }
    const int offset = ContentOffset();
    Log::Info("LastOffsetDate: ", Prefs::GetString(DateStoreKey), ", offset: ", offset);

    const int n = static_cast<int>(localNotifications.size());
    for (int i = 0; i < n; ++i) {
        // Never negative, whatever the stored offset.
        const int k = ((i + offset) % n + n) % n;
        // Only the text rotates, the delay stays with slot i. With three entries and offset 4,
        // slot 0 takes text 1, slot 1 text 2 and slot 2 text 0.
        const LocalNotificationData& text = localNotifications[static_cast<size_t>(k)];
        const int delay = localNotifications[static_cast<size_t>(i)].delayInHour;
        if (testMode) {
            // The authored hours count as seconds here: a delay of 5 fires 35 seconds from now,
            // with no check against startDiff_tillClock.
            ScheduleLocalNotification_Date(text.title, text.content, now + delay + 30, {});
            continue;
        }
        const int64_t fire = base + static_cast<int64_t>(delay) * 3600;
        // The hours left after whole days are taken out (negative when the time has passed).
        const int64_t hoursPart = (fire - now) / 3600 % 24;
        // With startClock 19, a drawn minute of 10 and the time 20:10, delay 0 gives -1 and is
        // skipped, while delay 24 gives 23 and is sent if startDiff_tillClock is 1.
        if (hoursPart >= startDiff_tillClock)
            ScheduleLocalNotification_Date(text.title, text.content, fire, {});
    }
    if (NotificationScheduled.HasSubscribers()) NotificationScheduled.Invoke();
}

void LocalNotificationManager::ScheduleLocalNotification_Date(const std::string& titleString,
                                                              const std::string& bodyString,
                                                              int64_t targetDate, const std::string& intent) {
    Log::Info("Notification scheduled, title: ", titleString, ", body: ", bodyString,
              ", date: ", LocalClock::Format(targetDate), " intent: ", intent.empty() ? "NULL" : intent);
    NotificationBackend* backend = Notifications::Backend();
    if (!backend) return;
    LocalNotification notification;
    notification.channelId = ChannelId();
    notification.title = titleString;
    notification.text = bodyString;
    notification.smallIcon = "icon_0";
    notification.largeIcon = "icon_1";
    notification.fireTime = targetDate;
    notification.color = {accentColor.r, accentColor.g, accentColor.b, accentColor.a};
    notification.style = 2;
    notification.intentData = intent;
    backend->Send(notification);
}

void LocalNotificationManager::Describe(Schema<LocalNotificationManager>& s) {
    s.Field("testMode", &LocalNotificationManager::testMode)
        .Field("channelName", &LocalNotificationManager::channelName)
        .Field("localNotifications", &LocalNotificationManager::localNotifications)
        .Field("startClock", &LocalNotificationManager::startClock)
        .Field("minuteRange", &LocalNotificationManager::minuteRange)
        .Field("startDiff_tillClock", &LocalNotificationManager::startDiff_tillClock)
        .Field("accentColor", &LocalNotificationManager::accentColor);
}

}  // namespace holdout
