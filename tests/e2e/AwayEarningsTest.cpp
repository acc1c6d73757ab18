// What the workers make while the game is closed: factory 1 with its worker turns its kept wood into
// planks at its pace and the Woodlot's storage gains what its worker brings, both counted from the
// time the game was last seen running to the local clock's now, held to the cap, nothing below the
// minimum; a card says what was made. A factory's stock and waiting planks are kept across a
// restart, and an absence is never counted twice, not even after a kill.
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include "core/Prefs.h"
#include "economy/Factory_WoodToPlank.h"
#include "inventory/Inventory.h"
#include "platform/device/LocalClock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"
#include "ui/AwayEarningsPanel.h"
#include "workers/AwayEarnings.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout::testing {
namespace {

/// When the game was last seen running in every case: 2027-01-04 12:00:00.
const int64_t kLastSeen = LocalClock::Join({2027, 1, 4, 12, 0, 0});
constexpr int kStoredWood = 100;
constexpr int kStorageStock = 5;

class AwayEarningsTest : public GameWorld {
protected:
    void TearDown() override {
        LocalClock::SetTestClock(std::nullopt);
        GameWorld::TearDown();
    }

    /// The Woodlot open, factory 1 and storage 1 with their workers; the factory keeps 100 wood
    /// (more than it holds in play, so that the pace shows), the storage 5; the game was last seen
    /// at `lastSeen` (a date text) and the clock now reads `now`.
    void StartAway(const std::string& lastSeen, int64_t now) {
        LocalClock::SetTestClock(now);
        Start("Camp", [&](Game&) {
            Prefs::SetInt("LN", 2);
            Prefs::SetInt("PAWoodlotWood", 40);
            Prefs::SetInt("PAWoodlotWoodPlank", 10);
            Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
            Prefs::SetBool("WorkerStorage1", true);
            Prefs::SetString("WorkerStorageStock1", R"({"Wood":5})");
            Prefs::SetInt(Factory::StockKey(1), kStoredWood);
            Prefs::SetString(AwayEarnings::kLastSeenKey, lastSeen);
        });
    }
    AwayEarnings* Away() { return Get<AwayEarnings>("AwayEarnings"); }
    Factory_WoodToPlank* Factory1() { return Get<Factory_WoodToPlank>("Factory1"); }
    WorkerResourceStorage* Storage() { return Get<WorkerResourceStorage>("Woodlot/Graphic/WorkerStorage1"); }
    AwayEarningsPanel* Card() { return Get<AwayEarningsPanel>("Hud/AwayEarnings"); }
};

struct AwayCase {
    const char* name;
    /// The stored time of the last visit, or empty for kLastSeen.
    const char* lastSeen;
    /// Now, from kLastSeen.
    int64_t secondsLater;
    /// The seconds counted for the absence.
    int64_t counted;
};

class AwayTimes : public AwayEarningsTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AwayTimes, WhatIsMadeFollowsTheTimeAwayAndItsLimits) {
    const AwayCase& c = GetParam();
    const int64_t now = kLastSeen + c.secondsLater;
    StartAway(c.lastSeen[0] ? c.lastSeen : LocalClock::Format(kLastSeen), now);
    ASSERT_NE(Away(), nullptr);
    EXPECT_EQ(Away()->SecondsCounted(), c.counted);

    Factory_WoodToPlank* factory = Factory1();
    WorkerResourceStorage* storage = Storage();
    ASSERT_TRUE(factory && storage);
    // A plank a processing time, as far as the stock goes; what the worker brings a minute, up to
    // the storage's capacity.
    const int planks = std::min(kStoredWood, static_cast<int>(c.counted / factory->proccessTime));
    const int gained = std::min(static_cast<int>(storage->maxCapacity) - kStorageStock,
                                static_cast<int>(c.counted / 60.0 * storage->itemsPerMinuteAway));
    EXPECT_EQ(Factory::StoredProducts(1), planks);
    EXPECT_EQ(Factory::StoredStock(1), kStoredWood - planks);
    EXPECT_EQ(storage->Stock(), kStorageStock + gained);
    // Whatever the clock did, the next absence counts from now.
    EXPECT_EQ(Prefs::GetString(AwayEarnings::kLastSeenKey), LocalClock::Format(now));

    // The planks lie on the pile, one graphic each, and the card lists both gains, only when
    // something was made.
    RunFor(1.f);
    EXPECT_EQ(factory->proccessedCount, planks);
    AwayEarningsPanel* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->IsActive(), planks + gained > 0);
    if (planks > 0) {
        EXPECT_EQ(card->rows[0].amount->GetText(), "+" + std::to_string(planks));
        EXPECT_EQ(card->rows[1].amount->GetText(), "+" + std::to_string(gained));
        EXPECT_EQ(card->rows[1].where->GetText(), "in the storage at the Woodlot");
    }
}

INSTANTIATE_TEST_SUITE_P(
    AwayEarnings, AwayTimes,
    ::testing::Values(AwayCase{"NoTimeAway", "", 0, 0}, AwayCase{"OneMinuteIsBelowTheMinimum", "", 60, 0},
                      AwayCase{"TwoAndAHalfMinutesTheFactorysPaceLimits", "", 150, 150},
                      AwayCase{"TwoHours", "", 2 * 3600, 2 * 3600},
                      AwayCase{"TwentyHoursAreHeldToTheCap", "", 20 * 3600, 8 * 3600},
                      AwayCase{"AClockSetBackGainsNothing", "", -3600, 0},
                      AwayCase{"AnUnreadableDateIsNoTimeAway", "yesterday", 2 * 3600, 0}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

TEST_F(AwayEarningsTest, TheCardShowsOnceAndCollectPutsItAway) {
    StartAway(LocalClock::Format(kLastSeen), kLastSeen + 2 * 3600);
    RunFor(1.f);
    AwayEarningsPanel* card = Card();
    ASSERT_TRUE(card && card->IsActive());
    EXPECT_EQ(card->timeText->GetText(), "2 h away");
    // A tap on "Collect" through the real pointer: the card goes and the planks stay on the pile.
    const Rect button =
        Find("Hud/AwayEarnings/Content/Window/Collect")->GetComponent<RectTransform>()->ScreenRect();
    Pointer().Tap(button.Center());
    Play();
    Step(2);
    EXPECT_FALSE(card->IsActive());
    EXPECT_EQ(Factory1()->proccessedCount, kStoredWood - Factory::StoredStock(1));

    // A start soon after counts nothing more and shows no card.
    LocalClock::SetTestClock(kLastSeen + 2 * 3600 + 30);
    Restart();
    EXPECT_EQ(Away()->SecondsCounted(), 0);
    RunFor(1.f);
    EXPECT_FALSE(Card()->IsActive());
}

TEST_F(AwayEarningsTest, AFactorysWoodAndPlanksAreKeptAcrossARestart) {
    // Three bundles handed over: the first plank is made, the second in the machine, one waits.
    StartAway(LocalClock::Format(kLastSeen), kLastSeen);
    Factory_WoodToPlank* factory = Factory1();
    ASSERT_NE(factory, nullptr);
    RunFor(1.f);
    ASSERT_GT(factory->proccessedCount + factory->itemsCount, 0);
    ASSERT_TRUE(RunUntil([&] { return factory->proccessedCount >= 2 && factory->IsProccessing(); }, 20.f));
    const int kept = factory->KeptStock();
    const int planks = factory->KeptProducts();
    EXPECT_EQ(kept + planks, kStoredWood) << "nothing lost, the bundle in the machine included";
    EXPECT_EQ(Factory::StoredStock(1), kept);
    EXPECT_EQ(Factory::StoredProducts(1), planks);

    Restart();
    RunFor(1.f);
    factory = Factory1();
    EXPECT_EQ(factory->KeptStock() + factory->KeptProducts(), kStoredWood);
    EXPECT_GE(factory->proccessedCount, planks) << "the pile is back";
    EXPECT_TRUE(factory->IsProccessing()) << "and the machine goes on with the stock";
}

/// The game's executable, run in the source folder with `args`; its exit status.
int RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv{HOLDOUT_EMULATOR, HOLDOUT_EXECUTABLE};
    if (argv[0].empty()) argv.erase(argv.begin());
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir(HOLDOUT_SOURCE_DIR) != 0) _exit(127);
        execv(raw[0], raw.data());
        _exit(127);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return status;
}

TEST_F(AwayEarningsTest, AKillRightAfterTheGainDoesNotCountItAgain) {
    // Played and left at kLastSeen.
    StartAway(LocalClock::Format(kLastSeen), kLastSeen);
    ASSERT_EQ(Factory::StoredStock(1), kStoredWood);
    Stop();
    const std::string save = TestFolder().string();

    // 150 s later the game starts, counts the absence and is killed as its first frame begins.
    const int killed = RunGame({"--headless", "--scene", "Camp", "--save", save, "--now", "2027-01-04T12:02:30",
                                "--kill-at-frame", "1"});
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << killed;
    // Started again 30 s on: the 150 s were counted once, the 30 s are below the minimum.
    ASSERT_EQ(RunGame({"--headless", "--scene", "Camp", "--save", save, "--now", "2027-01-04T12:03:00",
                       "--frames", "2"}),
              0);
    auto store = PreferencesStore::OpenFile(save);
    ASSERT_TRUE(store);
    const int made = static_cast<int>(150 / 2.5f);
    EXPECT_EQ(store->GetInt(Factory::StockKey(1)), kStoredWood - made);
    EXPECT_EQ(store->GetInt(Factory::ProductsKey(1)), made);
}

}  // namespace
}  // namespace holdout::testing
