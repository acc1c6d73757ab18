// The end of world 1 as the player gets there: every platform open and the Ruins paid, the shelter
// one zombie meat short of its last level. The player carries the meat to the door; once the
// level's show is over the screen says "World finished", with a buzz and an analytics event, and
// the autopilot, reading the screen, calls the world finished. A restart shows the panel again
// without cheering twice; with the Ruins not yet paid a shelter that asks nothing more is not enough.
#include <fstream>
#include <string>

#include "app/WorldAutopilot.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "platform/device/DesktopVibration.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"
#include "ui/WorldFinishedPanel.h"
#include "world/WorldCompletion.h"

namespace holdout::testing {
namespace {

class WorldFinishedTest : public GameWorld {
protected:
    /// Before the shelter's door, where it takes what the player carries.
    static constexpr Vec3 kDoor{0.f, 0.f, -1.f};

    /// World 1 with everything open and paid but the last zombie meat of the shelter's last level
    /// (and, with `ruinsPaid` false, the Ruins' last plank); the player carries one meat.
    static std::function<void(Game&)> AtTheEdge(bool ruinsPaid) {
        return [ruinsPaid](Game&) {
            if (Prefs::HasKey("LN")) return;
            const std::pair<const char*, int> paid[] = {
                {"PAWoodlotWood", 40},        {"PAWoodlotWoodPlank", 10},  {"PAQuarryWoodPlank", 30},
                {"PAQuarryStone", 20},        {"PABridgeB1WoodPlank", 40}, {"PAFarBankWoodPlank", 60},
                {"PAFarBankStone", 30},       {"PARuinsStone", 40},        {"PARuinsZombieMeat", 20},
                {"PAShelter0Wood", 20},       {"PAShelter0Stone", 10},     {"PAShelter1WoodPlank", 40},
                {"PAShelter1Stone", 20},      {"PAShelter2WoodPlank", 60}, {"PAShelter2ZombieMeat", 20},
                {"PAShelter3WoodPlank", 100}, {"PAShelter3Stone", 60},     {"PAShelter3ZombieMeat", 39}};
            for (const auto& [key, amount] : paid) Prefs::SetInt(key, amount);
            Prefs::SetInt("PARuinsWoodPlank", ruinsPaid ? 80 : 79);
            Prefs::SetInt("PaidPriceRuinsBeacon", 250);
            for (const char* key : {"Woodlot", "Quarry", "FarBank", "HasBridgeBuiltBridgeB1", "BridgeB1"})
                Prefs::SetBool(key, true);
            Prefs::SetBool("Ruins", ruinsPaid);
            Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
            Prefs::SetBool("Tutorial", false);
            Prefs::SetInt("ShelterDemandLevel", 3);
            Prefs::SetInt("LN", 8);
            Prefs::SetString("PlayerInventory", R"({"ZombieMeat":1})");
            Prefs::SetInt("PlayerResourceCount", 1);
        };
    }
    WorldFinishedPanel* Panel() const { return Get<WorldFinishedPanel>("Hud/WorldFinished"); }
    bool Shown() const {
        return Panel() && Panel()->IsActive() && Find("Hud/WorldFinished/Content")->ActiveInHierarchy();
    }
    int AnalyticsLines(const std::string& event) const {
        std::ifstream in(TestFolder() / "analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + event + "\"") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(WorldFinishedTest, TheLastMeatAtTheShelterFinishesTheWorldOnScreenAndARestartShowsItAgain) {
    Start("Camp", AtTheEdge(true));
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Panel(), nullptr);
    auto* completion = Get<WorldCompletion>("WorldCompletion");
    ASSERT_NE(completion, nullptr);
    int cheered = 0;
    completion->FinishedEvent.Add([&] { ++cheered; });
    RunFor(1.f);
    EXPECT_FALSE(Shown()) << "one meat is still wanted";
    EXPECT_FALSE(completion->IsFinished());

    const int buzzes = GetGame().Vibrator().Count(HapticEffect::DoubleClick);
    ASSERT_TRUE(WalkTo(kDoor, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return Carried("ZombieMeat") == 0; }, 10.f)) << "the shelter takes the meat";
    EXPECT_EQ(Prefs::GetInt("ShelterDemandLevel"), 4);
    EXPECT_EQ(LevelNumber::Value(), 9);
    ASSERT_TRUE(RunUntil([&] { return Shown(); }, 8.f)) << "the screen says the world is finished";
    EXPECT_EQ(Get<Text>("Hud/WorldFinished/Content/Window/Title")->GetText(), "World finished");
    EXPECT_EQ(Get<Text>("Hud/WorldFinished/Content/Window/Badge/Mark")->GetText(), "1");
    EXPECT_EQ(cheered, 1);
    EXPECT_EQ(GetGame().Vibrator().Count(HapticEffect::DoubleClick), buzzes + 1);
    EXPECT_EQ(AnalyticsLines("World Finished : 1"), 1);

    // The bot reads the panel as a player does.
    WorldAutopilot::Settings one;
    one.untilWorlds = 1;
    WorldAutopilot bot(Pointer(), ScreenSize(), GetEngine(), Assets(), one);
    for (int i = 0; i < 30 && bot.GetOutcome() == WorldAutopilot::Outcome::Playing; ++i) {
        bot.Tick();
        Step();
    }
    EXPECT_EQ(bot.GetOutcome(), WorldAutopilot::Outcome::Finished) << bot.Report();
    EXPECT_NE(bot.Verdict().find("World finished"), std::string::npos) << bot.Verdict();

    // A finished world says so again when it is started again, without a second cheer.
    Restart(AtTheEdge(true));
    ASSERT_TRUE(RunUntil([&] { return Shown(); }, 1.f)) << "the panel is back after a restart";
    EXPECT_EQ(AnalyticsLines("World Finished : 1"), 1);
    // Tapping the button puts the panel away.
    const Rect button =
        Find("Hud/WorldFinished/Content/Window/Continue")->GetComponent<RectTransform>()->ScreenRect();
    Pointer().Tap(button.Center());
    Play();
    Step(2);
    EXPECT_FALSE(Shown());
}

TEST_F(WorldFinishedTest, AShelterThatAsksNothingMoreDoesNotFinishTheWorldBeforeTheRuinsArePaid) {
    Start("Camp", AtTheEdge(false));
    ASSERT_NE(Player(), nullptr);
    ASSERT_TRUE(WalkTo(kDoor, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return Prefs::GetInt("ShelterDemandLevel") == 4; }, 10.f));
    RunFor(5.f);
    EXPECT_TRUE(Get<WorldCompletion>("WorldCompletion")->IsShelterDone());
    EXPECT_FALSE(Shown()) << "the Ruins still want a plank";
}

}  // namespace
}  // namespace holdout::testing
