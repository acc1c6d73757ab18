// Opening the Woodlot through the scripted pointer only: pay part of its price, quit, come back
// with the rest, watch the level rise and the badge fly, walk onto the new ground, and find it all
// as it was after another restart.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "camera/CameraFollow.h"
#include "core/AfterLevelUpActionEvent.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "feedback/LevelSplashObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"
#include "world/Platform.h"
#include "world/PlatformUnlockItemDisplayer.h"

namespace holdout::testing {
namespace {

class UnlockTest : public GameWorld {
protected:
    /// The pad of the Woodlot's unlock area, on the Camp's side of its north edge.
    static constexpr Vec3 kPad{0.f, 0.f, 11.5f};
    /// Around the shelter, clear of the trees' reach and of factory 1's stations.
    static constexpr Vec3 kBySouth{-3.2f, 0.f, -1.f};
    static constexpr Vec3 kByNorth{-3.2f, 0.f, 6.f};

    /// The factory has its worker (the survivor that brings it arrives with later work); the
    /// player carries 30 wood.
    static void Preset(Game&) {
        Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        if (!Prefs::HasKey("PlayerInventory")) {
            Prefs::SetString("PlayerInventory", R"({"Wood":30})");
            Prefs::SetInt("PlayerResourceCount", 30);
        }
    }
    void StartCamp() { Start("Camp", Preset); }

    bool WalkToPad() { return WalkTo(kBySouth, 0.4f) && WalkTo(kByNorth, 0.4f) && WalkTo(kPad, 0.3f); }
    bool WalkFromPad() { return WalkTo(kByNorth, 0.5f) && WalkTo(kBySouth, 0.5f); }

    static int PaidWood() { return Prefs::GetInt("PAWoodlotWood"); }
    static int PaidPlanks() { return Prefs::GetInt("PAWoodlotWoodPlank"); }

    /// What the requested-items panel shows for `itemId`: the count still wanted (-1: no display).
    int Requested(const std::string& itemId) {
        std::vector<PlatformUnlockItemDisplayer*> all;
        Find("Woodlot/UnlockArea")->GetComponentsInChildren<PlatformUnlockItemDisplayer>(all, false);
        for (PlatformUnlockItemDisplayer* d : all)
            if (d->Item() && d->Item()->ItemName() == itemId) return d->currentCount;
        return -1;
    }
    std::string LevelShown() { return Get<Text>("Hud/LevelDisplay/Icon/Level")->GetText(); }
    bool BadgeFlying() { return Find("Hud")->GetComponentInChildren<LevelSplashObject>(false) != nullptr; }
    int AnalyticsLines(const std::string& event) {
        std::ifstream in(TestFolder() / "analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + event + "\"") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(UnlockTest, TheWoodlotIsPaidOverTwoVisitsAndOpensOnce) {
    StartCamp();
    ASSERT_NE(Player(), nullptr);
    ASSERT_EQ(LevelNumber::Value(), 1);
    ASSERT_EQ(Carried("Wood"), 30);
    ASSERT_FALSE(Find("Woodlot/Ground")->ActiveSelf()) << "a locked platform has no ground";
    ASSERT_TRUE(Find("Woodlot/Wall")->ActiveSelf());

    // First visit: nothing is taken before the rate curve's first delay (0.5 s), then the batches
    // grow; walking off mid-way stops it.
    ASSERT_TRUE(WalkToPad());
    const float arrived = Time::GameTime();
    ASSERT_TRUE(RunUntil([] { return PaidWood() > 0; }, 2.f));
    EXPECT_GE(Time::GameTime() - arrived, 0.5f - 0.05f) << "the first payment waits the first delay";
    EXPECT_EQ(PaidWood(), 1) << "the first batch is the smallest";
    ASSERT_TRUE(RunUntil([] { return PaidWood() >= 8; }, 4.f));
    ASSERT_TRUE(WalkFromPad());
    const int paid = PaidWood();
    ASSERT_GT(paid, 1);
    ASSERT_LT(paid, 30) << "the walk away must leave some wood to pay";
    EXPECT_EQ(Carried("Wood"), 30 - paid);
    RunFor(1.f);
    EXPECT_EQ(PaidWood(), paid) << "away from the pad nothing more is paid";

    // Quit and come back: the panel shows what is still requested, the store what was paid.
    Restart(Preset);
    ASSERT_NE(Player(), nullptr);
    RunFor(0.5f);
    EXPECT_EQ(PaidWood(), paid);
    EXPECT_EQ(Carried("Wood"), 30 - paid);
    EXPECT_EQ(Requested("Wood"), 40 - paid);
    EXPECT_EQ(Requested("WoodPlank"), 10);

    // Second visit with the rest.
    Give("Wood", 10);
    Give("WoodPlank", 10);
    int afterLevelUps = 0;
    float afterLevelUpAt = -1.f;
    AfterLevelUpActionEvent::Register([&] {
        ++afterLevelUps;
        afterLevelUpAt = Time::GameTime();
    });
    ASSERT_TRUE(WalkToPad());
    float leveledAt = -1.f, badgeAt = -1.f;
    int levelChanges = 0;
    LevelNumber::Register([&](int) {
        ++levelChanges;
        leveledAt = Time::GameTime();
    });
    ASSERT_TRUE(RunUntil(
        [&] {
            if (badgeAt < 0.f && BadgeFlying()) badgeAt = Time::GameTime();
            return afterLevelUps > 0;
        },
        15.f));
    EXPECT_EQ(PaidWood(), 40);
    EXPECT_EQ(PaidPlanks(), 10);
    EXPECT_EQ(Carried("Wood"), 0);
    EXPECT_EQ(Carried("WoodPlank"), 0);
    EXPECT_EQ(LevelNumber::Value(), 2);
    EXPECT_EQ(levelChanges, 1);
    EXPECT_NEAR(badgeAt - leveledAt, 0.5f, 0.05f) << "the badge leaves 0.5 s after the level rose";
    EXPECT_NEAR(afterLevelUpAt - leveledAt, 1.5f, 0.05f);
    RunFor(2.f);
    EXPECT_EQ(afterLevelUps, 1);
    EXPECT_EQ(LevelShown(), "2") << "the badge has landed";
    EXPECT_EQ(AnalyticsLines("LevelUp : Woodlot"), 1);

    // The Woodlot is solid: the player walks onto it.
    EXPECT_TRUE(Find("Woodlot/Ground")->ActiveSelf());
    EXPECT_TRUE(Find("Woodlot/Graphic")->ActiveSelf());
    EXPECT_FALSE(Find("Woodlot/Wall")->ActiveSelf());
    EXPECT_FALSE(Find("Woodlot/UnlockArea")->ActiveSelf());
    ASSERT_TRUE(WalkTo(Vec3(0.f, 0.f, 20.f), 0.5f));
    EXPECT_GT(Position().z, 18.f);
    EXPECT_GT(Position().y, -0.2f) << "standing on the new ground, not fallen through";

    // After another restart it stays open and takes nothing more.
    Restart(Preset);
    Give("Wood", 5);
    RunFor(0.5f);
    EXPECT_EQ(LevelNumber::Value(), 2);
    EXPECT_TRUE(Find("Woodlot/Ground")->ActiveSelf());
    EXPECT_FALSE(Find("Woodlot/Wall")->ActiveSelf());
    EXPECT_FALSE(Find("Woodlot/UnlockArea")->ActiveSelf());
    Place(kPad);
    RunFor(3.f);
    EXPECT_EQ(Carried("Wood"), 5);
    EXPECT_EQ(PaidWood(), 40);
    EXPECT_EQ(LevelNumber::Value(), 2);
    EXPECT_EQ(AnalyticsLines("LevelUp : Woodlot"), 1);
}

// The shelter raises the level too: the Quarry's pad, shown since level 1, lifts its panel of
// requested items once the shelter's first level takes the game to the Quarry's level.
TEST_F(UnlockTest, TheQuarrysPanelRisesWhenTheShelterRaisesTheLevel) {
    Start("Camp", [](Game&) {
        if (Prefs::HasKey("PlayerInventory")) return;
        Prefs::SetInt("LN", 2);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        Prefs::SetInt("PAShelter0Wood", 19);
        Prefs::SetInt("PAShelter0Stone", 10);
        Prefs::SetString("PlayerInventory", R"({"Wood":1})");
        Prefs::SetInt("PlayerResourceCount", 1);
    });
    ASSERT_NE(Player(), nullptr);
    Node* panel = Find("Quarry/UnlockArea/Objects/Requested/Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Find("Quarry/UnlockArea/Objects")->ActiveInHierarchy()) << "the pad shows before its level";
    ASSERT_FALSE(panel->ActiveInHierarchy());

    // The last wood at the shelter's door completes its level: the game reaches level 3.
    ASSERT_TRUE(WalkTo(Vec3(0.f, 0.f, -1.f), 0.3f));
    ASSERT_TRUE(RunUntil([] { return LevelNumber::Value() == 3; }, 6.f));
    ASSERT_TRUE(RunUntil([&] { return panel->ActiveInHierarchy(); }, 8.f)) << "the panel rises";

    // It shows the price and counts down what the pad takes.
    std::vector<PlatformUnlockItemDisplayer*> items;
    Find("Quarry/UnlockArea")->GetComponentsInChildren<PlatformUnlockItemDisplayer>(items, false);
    ASSERT_EQ(items.size(), 2u);
    // The shelter's show and the shots of what it opened play first; then the joystick is back.
    CameraFollow* camera = CameraFollow::Instance.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] { return camera->focusQueue.empty() && camera->Target() == Player()->GetNode() && Player()->InputConnected(); },
        16.f));
    RunFor(1.f);
    ASSERT_TRUE(WalkTo(Vec3(7.f, 0.f, 0.f), 0.5f));
    Give("Stone", 4);
    ASSERT_TRUE(WalkTo(Vec3(11.5f, 0.f, 3.5f), 0.3f));
    ASSERT_TRUE(RunUntil([] { return Prefs::GetInt("PAQuarryStone") == 4; }, 6.f));
    for (PlatformUnlockItemDisplayer* d : items)
        EXPECT_EQ(d->currentCount, d->Item()->ItemName() == "Stone" ? 16 : 30) << d->Item()->ItemName();
}

// The Ruins' beacon is bought for cash: standing on its pad the player pays the price in steps,
// the beacon stands lit, and after a restart it still stands and asks nothing more.
TEST_F(UnlockTest, TheRuinsBeaconIsBoughtForCashAndStaysBought) {
    const auto preset = [](Game&) {
        if (Prefs::HasKey("PlayerInventory")) return;
        const std::pair<const char*, int> paid[] = {
            {"PAWoodlotWood", 40},     {"PAWoodlotWoodPlank", 10},  {"PAQuarryWoodPlank", 30},
            {"PAQuarryStone", 20},     {"PABridgeB1WoodPlank", 40}, {"PAFarBankWoodPlank", 60},
            {"PAFarBankStone", 30},    {"PARuinsWoodPlank", 80},    {"PARuinsStone", 40},
            {"PARuinsZombieMeat", 20}, {"ShelterDemandLevel", 3},   {"LN", 8}};
        for (const auto& [key, amount] : paid) Prefs::SetInt(key, amount);
        Prefs::SetBool("HasBridgeBuiltBridgeB1", true);
        Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        Prefs::SetBool("Tutorial", false);
        Prefs::SetString("PlayerInventory", R"({"Cash":260})");
    };
    Start("Camp", preset);
    ASSERT_NE(Player(), nullptr);
    Node* beacon = Find("Ruins/Graphic/Beacon/Beacon");
    ASSERT_NE(beacon, nullptr);
    ASSERT_TRUE(Find("Ruins/Graphic")->ActiveInHierarchy()) << "the Ruins are open";
    ASSERT_FALSE(beacon->ActiveSelf());
    const Vec3 pad = Find("Ruins/Graphic/Beacon/UnlockArea")->Position();
    ASSERT_TRUE(WalkTo(Vec3(-10.f, 0.f, 5.f), 0.5f) && WalkTo(pad, 0.3f));
    ASSERT_TRUE(RunUntil([] { return Prefs::GetInt("PaidPriceRuinsBeacon") == 250; }, 30.f));
    ASSERT_TRUE(RunUntil([&] { return beacon->ActiveSelf(); }, 3.f)) << "the beacon stands";
    ASSERT_TRUE(RunUntil([&] { return !Find("Ruins/Graphic/Beacon/UnlockArea")->ActiveSelf(); }, 3.f));
    RunFor(1.f);
    EXPECT_EQ(Prefs::GetInt("PaidPriceRuinsBeacon"), 250) << "only the price is taken";
    const int cash = Carried("Cash");
    EXPECT_GE(cash, 10);

    Restart(preset);
    RunFor(0.5f);
    EXPECT_TRUE(Find("Ruins/Graphic/Beacon/Beacon")->ActiveSelf());
    EXPECT_FALSE(Find("Ruins/Graphic/Beacon/UnlockArea")->ActiveSelf());
    EXPECT_EQ(Carried("Cash"), cash);
    EXPECT_EQ(Prefs::GetInt("PaidPriceRuinsBeacon"), 250);
}

}  // namespace
}  // namespace holdout::testing
