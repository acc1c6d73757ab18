// Reminders while the player is away, on a test clock: pausing schedules the authored reminders
// with the day's rotation of texts (written beside the save), resuming and starting cancel them,
// a new day shifts the texts by one, and the clock hour and threshold decide which are sent.
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Prefs.h"
#include "platform/device/DesktopNotifications.h"
#include "platform/device/LocalClock.h"
#include "services/LocalNotificationManager.h"
#include "support/GameWorld.h"

namespace holdout::testing {
namespace {

class Notifications : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // 2026-03-10 18:30:00, a Tuesday evening.
        LocalClock::SetTestClock(LocalClock::Join({2026, 3, 10, 18, 30, 0}));
        AddScene("Yard", "{ \"nodes\": [ " + ManagersJson() + ", " + ServicesJson() + " ] }");
        Start("Yard");
        manager = LocalNotificationManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        // Three reminders, from seven in the evening on the dot.
        manager->localNotifications = {{"A", "text A", 2}, {"B", "text B", 24}, {"C", "text C", 50}};
        manager->startClock = 19;
        manager->minuteRange = 0;
        manager->startDiff_tillClock = 1;
    }
    void TearDown() override {
        LocalClock::SetTestClock(std::nullopt);
        GameWorld::TearDown();
    }
    /// The schedule as the desktop wrote it into the save folder.
    nlohmann::json Written() const {
        std::ifstream in(TestFolder() / "notifications.json");
        nlohmann::json doc;
        if (in) in >> doc;
        return doc.value("scheduled", nlohmann::json::array());
    }

    LocalNotificationManager* manager = nullptr;
};

TEST_F(Notifications, PausingSchedulesTheDaysRotationResumingCancelsAndANewDayShiftsTheTexts) {
    GetGame().SetPaused(true);
    nlohmann::json first = Written();
    // 18:30 on the day: 19:00 + 2 h is 2 h 30 ahead (sent); + 24 h is 24 h 30 (hours part 0: not
    // sent); + 50 h is 2 days 2 h 30 (sent).
    ASSERT_EQ(first.size(), 2u) << first.dump();
    EXPECT_EQ(first[0]["title"], "A");
    EXPECT_EQ(first[0]["text"], "text A");
    EXPECT_EQ(first[0]["fireTime"], "2026-03-10 21:00:00");
    EXPECT_EQ(first[1]["title"], "C");
    EXPECT_EQ(first[1]["fireTime"], "2026-03-12 21:00:00");
    EXPECT_EQ(first[0]["channel"], manager->channelName + "_channel");
    EXPECT_EQ(Prefs::GetInt("NotificationOffset", 0), 0) << "the first day keeps the texts where they are";

    GetGame().SetPaused(false);
    EXPECT_TRUE(Written().empty()) << "back in the game: nothing is left scheduled";

    // Later the same day: the same texts.
    LocalClock::SetTestClock(LocalClock::Join({2026, 3, 10, 18, 40, 0}));
    GetGame().SetPaused(true);
    EXPECT_EQ(Written()[0]["title"], "A");
    GetGame().SetPaused(false);

    // The next day the delays carry the next texts: 2 h -> B, 50 h -> A.
    LocalClock::SetTestClock(LocalClock::Join({2026, 3, 11, 18, 30, 0}));
    GetGame().SetPaused(true);
    nlohmann::json next = Written();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0]["title"], "B");
    EXPECT_EQ(next[0]["text"], "text B");
    EXPECT_EQ(next[0]["fireTime"], "2026-03-11 21:00:00");
    EXPECT_EQ(next[1]["title"], "A");
    EXPECT_EQ(Prefs::GetInt("NotificationOffset", -1), 1);
    EXPECT_EQ(Prefs::GetString("NotificationOffsetDate"), "2026-03-11 18:30:00");
}

TEST_F(Notifications, QuittingSchedulesAndTheNextStartCancels) {
    Restart();
    // The quit scheduled them; the new run's start cancelled them again.
    EXPECT_TRUE(Written().empty());
    auto& tray = GetGame().NotificationTray();
    ASSERT_EQ(tray.Channels().size(), 1u);
    EXPECT_EQ(tray.Channels()[0].name, "Holdout Channel");
    EXPECT_EQ(tray.Channels()[0].importance, 3);
}

TEST_F(Notifications, WhichRemindersGoOutAndWhen) {
    struct Case {
        const char* what;
        LocalDateTime now;
        int delay;
        bool testMode;
        const char* fires;  // null: not sent
    };
    const Case cases[] = {
        {"24 h from 19:00, left at 18:30: 24 h 30 ahead, hours part 0",
         {2026, 3, 10, 18, 30, 0},
         24,
         false,
         nullptr},
        {"2 h from 19:00, left at 18:30", {2026, 3, 10, 18, 30, 0}, 2, false, "2026-03-10 21:00:00"},
        {"left at 20:15: 19:00 + 2 h is 45 min ahead, hours part 0",
         {2026, 3, 10, 20, 15, 0},
         2,
         false,
         nullptr},
        {"left at 23:00: 19:00 + 8 h is 4 h ahead", {2026, 3, 10, 23, 0, 0}, 8, false, "2026-03-11 03:00:00"},
        {"left at 22:00: 19:00 + 1 h has passed, hours part negative",
         {2026, 3, 10, 22, 0, 0},
         1,
         false,
         nullptr},
        {"test mode: 24 + 30 seconds", {2026, 3, 10, 18, 30, 0}, 24, true, "2026-03-10 18:30:54"},
    };
    for (const Case& c : cases) {
        LocalClock::SetTestClock(LocalClock::Join(c.now));
        manager->localNotifications = {{"T", "t", c.delay}};
        manager->testMode = c.testMode;
        GetGame().SetPaused(true);
        nlohmann::json written = Written();
        if (c.fires) {
            ASSERT_EQ(written.size(), 1u) << c.what;
            EXPECT_EQ(written[0]["fireTime"], c.fires) << c.what;
        } else {
            EXPECT_TRUE(written.empty()) << c.what;
        }
        GetGame().SetPaused(false);
    }
    // An empty list schedules nothing and still tells.
    int told = 0;
    Subscription listening = manager->NotificationScheduled.Subscribe([&] { ++told; });
    manager->localNotifications.clear();
    GetGame().SetPaused(true);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace holdout::testing
