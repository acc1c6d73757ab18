// Platforms and the level: which platform gets a camera shot after a level-up, the progress bar,
// the pad's fill on the ground, what a locked platform shows of itself, the world scene chosen by
// the world number, and authored data that must not load.
#include <cmath>
#include <string>
#include <vector>

#include "camera/CameraFollow.h"
#include "core/PartShelterReqStuffEvent.h"
#include "core/WorldNumber.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/Image.h"
#include "ui/LevelProgressBar.h"
#include "world/LevelManager.h"
#include "world/PadFill.h"
#include "world/PlatformPreview.h"
#include "world/PlatformUnlockItemDisplayer.h"
#include "world/UnlockWorld.h"

namespace holdout::testing {
namespace {

class PlatformTest : public UnlockWorld {
protected:
    /// The Woodlot is paid but for one wood, the game at level `level`.
    static std::function<void(Game&)> AlmostPaid(int level) {
        return [level](Game&) {
            Prefs::SetInt("LN", level);
            Prefs::SetInt("PAWoodlotWood", 39);
            Prefs::SetInt("PAWoodlotWoodPlank", 10);
        };
    }
    /// A locked platform east of the field, open from `unlockLevel`.
    static std::string Next(int unlockLevel) {
        return R"({ "template": "world1/Quarry", "name": "Next", "position": [40, 0, 0],
          "overrides": { "UnlockArea#Unlocker_Platform": { "data": { "prefsKey": "Next", "unlockLevel": )" +
               std::to_string(unlockLevel) + R"(, "graphicShowLevelOffset": 1,
            "unlockResources": [ { "item": {"asset": "items/Stone"}, "amount": 5 } ] } } } },
        { "name": "Follow", "components": [ { "type": "CameraFollow", "target": {"node": "Player"},
            "camera": {"component": "MainCamera#Camera"}, "playerProvider": {"asset": "player/PlayerProvider"} } ] })";
    }
    /// Pays the Woodlot's last wood, which raises the level to `level` where the platform east
    /// of the field opens; whether the camera showed that platform afterwards.
    bool ShownAfterLevelUpTo(int level) {
        StartWith(Next(level), AlmostPaid(level - 1));
        if (HasFatalFailure()) return false;
        CameraFollow* camera = CameraFollow::Instance.Get();
        EXPECT_NE(camera, nullptr);
        if (!camera) return false;
        Node* next = Find("Next");
        bool shown = false;
        camera->TargetChanged.Add([&] { shown = shown || camera->Target() == next; });
        Give("Wood", 1);
        Place(kWoodlotPad);
        EXPECT_TRUE(RunUntil([&] { return LevelNumber::Value() == level; }, 5.f));
        RunFor(2.f);
        EXPECT_TRUE(Find("Next/UnlockArea/Objects")->ActiveInHierarchy()) << "offered after the level-up";
        return shown;
    }
};

// A platform that becomes available after a level-up is shown by the camera only from unlock level 3.
TEST_F(PlatformTest, APlatformOfUnlockLevelTwoThatBecomesAvailableGetsNoCameraShot) {
    EXPECT_FALSE(ShownAfterLevelUpTo(2));
}

TEST_F(PlatformTest, APlatformOfUnlockLevelThreeThatBecomesAvailableGetsACameraShot) {
    EXPECT_TRUE(ShownAfterLevelUpTo(3));
}

TEST_F(PlatformTest, TheProgressBarFillsForTheCurrentLevelOnly) {
    StartWith("");
    auto* bar = Get<LevelProgressBar>("Hud/LevelDisplay/Bar");
    ASSERT_NE(bar, nullptr);
    Image* fill = bar->filler.Get();
    ASSERT_EQ(fill->fillAmount, 0.f);
    PartShelterReqStuffEvent::Invoke(2, 10, 5);
    RunFor(0.5f);
    EXPECT_EQ(fill->fillAmount, 0.f) << "a report for another level is ignored";
    PartShelterReqStuffEvent::Invoke(1, 10, 5);
    RunFor(0.1f);
    EXPECT_GT(fill->fillAmount, 0.05f);
    EXPECT_LT(fill->fillAmount, 0.45f) << "half the price fills over 0.25 s";
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    PartShelterReqStuffEvent::Invoke(1, 10, 0);
    EXPECT_EQ(fill->fillAmount, 0.f) << "a report of nothing empties it at once";
}

TEST_F(PlatformTest, PayingTheWoodlotReportsItsProgressAlsoAfterARestart) {
    StartWith("", [](Game&) { Prefs::SetInt("PAWoodlotWood", 20); });
    auto* bar = Get<LevelProgressBar>("Hud/LevelDisplay/Bar");
    RunFor(1.f);
    // 20 of 50 paid in an earlier run.
    EXPECT_NEAR(bar->filler->fillAmount, 0.4f, 0.01f);
    Give("Wood", 5);
    Place(kWoodlotPad);
    ASSERT_TRUE(RunUntil([] { return Provided("Woodlot", "Wood") == 25; }, 5.f));
    RunFor(0.5f);
    EXPECT_NEAR(bar->filler->fillAmount, 0.5f, 0.01f);
}

TEST_F(PlatformTest, APadFillsOnTheGroundAsItIsPaid) {
    StartWith("", [](Game&) { Prefs::SetInt("PAWoodlotWood", 20); });
    auto* fill = Get<PadFill>("Woodlot/UnlockArea/Objects/CashArea/Pad");
    ASSERT_NE(fill, nullptr);
    Node* square = Find("Woodlot/UnlockArea/Objects/CashArea/Pad/Fill");
    RunFor(0.2f);
    // 20 of 50 paid in an earlier run shows at once: a square of that share of the pad's area.
    EXPECT_NEAR(fill->Shown(), 0.4f, 1e-4f);
    EXPECT_TRUE(square->ActiveSelf());
    EXPECT_NEAR(square->LocalScale().x, std::sqrt(0.4f), 1e-3f);
    Give("Wood", 5);
    Place(kWoodlotPad);
    ASSERT_TRUE(RunUntil([] { return Provided("Woodlot", "Wood") == 25; }, 5.f));
    RunFor(0.5f);
    EXPECT_NEAR(fill->Shown(), 0.5f, 1e-4f) << "it follows the payments";
    EXPECT_NEAR(square->LocalScale().z, std::sqrt(0.5f), 1e-3f);
}

TEST_F(PlatformTest, ALockedPlatformShowsItsOutlineAndUntilItsAreaComesUpItsPrice) {
    StartWith(Next(5), AlmostPaid(1));
    RunFor(0.5f);
    auto* next = Get<PlatformPreview>("Next/Preview");
    auto* woodlot = Get<PlatformPreview>("Woodlot/Preview");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(woodlot, nullptr);
    // Far from its level: the outline on the water and the price board where its area will be.
    EXPECT_TRUE(next->OutlineShown());
    EXPECT_TRUE(next->BoardShown());
    EXPECT_FALSE(Find("Next/UnlockArea/Objects")->ActiveInHierarchy());
    const Vec3 board = Find("Next/Preview/PriceBoard")->Position();
    const Vec3 area = Find("Next/UnlockArea")->Position();
    EXPECT_NEAR(board.x, area.x, 1e-3f);
    EXPECT_NEAR(board.z, area.z, 1e-3f);
    std::vector<std::string> asked;
    for (const auto& child : Find("Next/Preview/PriceBoard/Panel")->Children())
        if (auto* item = child->GetComponent<PlatformUnlockItemDisplayer>(); item && child->ActiveSelf())
            asked.push_back(item->Item()->ItemName() + " " + item->amountText->GetText());
    EXPECT_EQ(asked, std::vector<std::string>{"Stone 5"});
    EXPECT_EQ(Get<TextLabel3D>("Next/Preview/PriceBoard/Level")->text, "LEVEL 5");
    // The Woodlot's area is up: its own panel tells the price, the outline stays.
    EXPECT_TRUE(woodlot->OutlineShown());
    EXPECT_FALSE(woodlot->BoardShown());
    // Paid, the Woodlot's outline goes.
    Give("Wood", 1);
    Place(kWoodlotPad);
    ASSERT_TRUE(RunUntil([] { return LevelNumber::Value() == 2; }, 5.f));
    RunFor(0.5f);
    EXPECT_FALSE(woodlot->OutlineShown());
    EXPECT_FALSE(woodlot->BoardShown());
    EXPECT_TRUE(next->OutlineShown()) << "the other platform is still locked";
}

// The Woodlot's last payment was stored, then the game died before its level-up ran (0.1 s later): the
// next start counts the level-up, quietly, and the world goes on from there.
TEST_F(PlatformTest, APlatformFoundPaidWhoseLevelUpNeverRanRaisesTheLevelOnceAtStart) {
    StartWith("", [](Game&) {
        Prefs::SetInt("LN", 1);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
    });
    EXPECT_EQ(LevelNumber::Value(), 2);
    EXPECT_EQ(Prefs::GetInt("LN"), 2);
    EXPECT_FALSE(LevelNumber::HasJustLeveledUp) << "no badge: the level-up is counted, not replayed";
    RunFor(2.f);
    EXPECT_EQ(LevelNumber::Value(), 2) << "raised once";
    EXPECT_TRUE(Find("Woodlot/Ground")->ActiveInHierarchy()) << "the platform stands unlocked";
    Restart();
    EXPECT_EQ(LevelNumber::Value(), 2);
}

TEST_F(PlatformTest, TheWorldNumberChoosesTheSceneModuloTheList) {
    struct Case {
        int worldNumber, scenes, index;
    };
    for (const Case c :
         {Case{1, 3, 0}, Case{3, 3, 2}, Case{5, 3, 1}, Case{0, 3, 2}, Case{-1, 3, 1}, Case{4, 1, 0}})
        EXPECT_EQ(LevelManager::SceneIndex(c.worldNumber, c.scenes), c.index)
            << c.worldNumber << " of " << c.scenes;
    EXPECT_EQ(LevelManager::SceneIndex(1, 0), -1);

    // LoadLevel with WorldNumber 5 and three scenes loads the second.
    for (const char* name : {"WorldA", "WorldB", "WorldC"})
        AddScene(name, std::string(R"({ "nodes": [ )") + ManagersJson() +
                           R"(, { "name": "Levels", "components": [
                              { "type": "LevelManager", "allScenes": ["WorldA", "WorldB", "WorldC"] } ] } ] })");
    Start("WorldA", [](Game&) { Prefs::SetInt("WN", 5); });
    ASSERT_EQ(WorldNumber::Value(), 5);
    LevelManager::LoadLevel();
    Step(2);
    EXPECT_EQ(ActiveScene().Name(), "WorldB");
    LevelManager::NextLevel();
    Step(2);
    EXPECT_EQ(WorldNumber::Value(), 6);
    EXPECT_EQ(ActiveScene().Name(), "WorldC");
}

// Broken prices and scene lists are authoring errors at load time, naming the file and the path.
TEST_F(PlatformTest, BrokenUnlockDataFailsToLoadWithItsPath) {
    struct Case {
        const char* what;
        std::string node;
        const char* path;
    };
    const std::string area =
        R"({ "template": "world/UnlockArea", "name": "Bad", "overrides": { "Unlocker_Platform": { "data": )";
    const Case cases[] = {
        {"an empty price", area + R"({ "prefsKey": "Bad", "unlockResources": [] } } } })", "unlockResources"},
        {"a negative amount",
         area +
             R"({ "prefsKey": "Bad", "unlockResources": [ { "item": {"asset": "items/Wood"}, "amount": -3 } ] } } } })",
         "unlockResources/0/amount"},
        {"an unknown item",
         area +
             R"({ "prefsKey": "Bad", "unlockResources": [ { "item": {"asset": "items/Gold"}, "amount": 3 } ] } } } })",
         "unlockResources/0/item"},
        {"no key",
         area +
             R"({ "prefsKey": "", "unlockResources": [ { "item": {"asset": "items/Wood"}, "amount": 3 } ] } } } })",
         "prefsKey"},
        {"a negative cash price",
         R"({ "template": "world1/CampLamp", "name": "Bad", "overrides": { "UnlockArea#Unlocker_Standard": { "data": { "prefsKey": "Bad", "unlockPrice": -5 } } } })",
         "unlockPrice"},
        {"no world scenes",
         R"({ "name": "Levels", "components": [ { "type": "LevelManager", "allScenes": [] } ] })",
         "allScenes"},
    };
    Open();
    ASSERT_FALSE(HasFatalFailure());
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Broken" + std::to_string(n++);
        AddScene(name, std::string(R"({ "nodes": [ )") + c.node + " ] }");
        std::string error;
        EXPECT_FALSE(GetGame().LoadScene(name, error)) << c.what;
        EXPECT_NE(error.find(name), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace holdout::testing
