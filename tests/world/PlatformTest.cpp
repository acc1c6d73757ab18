// Platforms and the level: which platform gets a camera shot after a level-up, the progress bar,
// the world scene chosen by the world number, and authored data that must not load.
#include <string>
#include <vector>

#include "camera/CameraFollow.h"
#include "core/PartShelterReqStuffEvent.h"
#include "core/WorldNumber.h"
#include "platform/ui/Image.h"
#include "ui/LevelProgressBar.h"
#include "world/LevelManager.h"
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
