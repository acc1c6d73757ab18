// The world-playing bot, headless, through the scripted pointer only: from a fresh save it frees
// factory 1's worker, leads him to the factory and opens the Woodlot within the pacing's four
// minutes, finishes world 1 and then the Ring; where nothing can be done it says where and why.
#include <cstdio>
#include <string>

#include "app/WorldAutopilot.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "platform/scene/Time.h"
#include "support/GameWorld.h"

namespace holdout::testing {
namespace {

class AutopilotTest : public GameWorld {
protected:
    /// Ticks the bot before every frame until it is done or `seconds` of game time have passed.
    WorldAutopilot::Outcome PlayBot(WorldAutopilot& bot, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames && bot.GetOutcome() == WorldAutopilot::Outcome::Playing; ++i) {
            bot.Tick();
            Step();
        }
        return bot.GetOutcome();
    }
    WorldAutopilot MakeBot(int untilLevel, float patience = 150.f) {
        WorldAutopilot::Settings settings;
        settings.untilLevel = untilLevel;
        settings.patience = patience;
        return WorldAutopilot(Pointer(), ScreenSize(), GetEngine(), Assets(), settings);
    }
};

TEST_F(AutopilotTest, FromAFreshSaveTheWoodlotOpensWithinFourMinutes) {
    Start("Camp");
    ASSERT_NE(Player(), nullptr);
    ASSERT_EQ(LevelNumber::Value(), 1);
    WorldAutopilot bot = MakeBot(0);
    Node* woodlotGround = Find("Woodlot/Ground");
    ASSERT_NE(woodlotGround, nullptr);
    const int frames = static_cast<int>(300.f / kFrame);
    for (int i = 0; i < frames && !woodlotGround->ActiveSelf(); ++i) {
        bot.Tick();
        Step();
    }
    bot.Tick();  // it reads the level the last frame reached
    ASSERT_TRUE(woodlotGround->ActiveSelf()) << bot.Report();
    EXPECT_LE(Time::GameTimeAsDouble(), 240.0) << bot.Report();
    // Factory 1's worker was freed and led to it, and the Woodlot paid in full with harvested
    // wood and planks the factory made from it; every level on the way was written down.
    EXPECT_TRUE(Prefs::GetBool("Factory_WoodToPlank_Worker1"));
    EXPECT_EQ(Prefs::GetInt("PAWoodlotWood"), 40);
    EXPECT_EQ(Prefs::GetInt("PAWoodlotWoodPlank"), 10);
    EXPECT_GE(LevelNumber::Value(), 2);
    ASSERT_FALSE(bot.Levels().empty());
    EXPECT_EQ(bot.Levels().front().level, 1);
    EXPECT_EQ(bot.Levels().back().level, LevelNumber::Value()) << bot.Report();
    EXPECT_EQ(bot.GetOutcome(), WorldAutopilot::Outcome::Playing) << bot.Report();
}

TEST_F(AutopilotTest, FromAFreshSaveTheWorldIsFinishedAndThenTheRing) {
    // One run serves both worlds: world 1 as before, then "Next world" on its card, the loading
    // screen and the Ring to its end.
    Start("Camp");
    ASSERT_NE(Player(), nullptr);
    WorldAutopilot bot = MakeBot(0);
    ASSERT_EQ(PlayBot(bot, 5400.f), WorldAutopilot::Outcome::Finished) << bot.Report();
    // Every level on the way, in order, the last when the Ring's shelter's table ran out.
    ASSERT_GE(bot.Levels().size(), 2u);
    for (size_t i = 1; i < bot.Levels().size(); ++i)
        EXPECT_EQ(bot.Levels()[i].level, bot.Levels()[i - 1].level + 1) << bot.Report();
    EXPECT_EQ(bot.Levels().back().level, LevelNumber::Value());
    ASSERT_EQ(bot.Worlds().size(), 2u) << bot.Report();
    EXPECT_EQ(bot.Worlds()[0].world, 1);
    EXPECT_EQ(bot.Worlds()[1].world, 2);
    EXPECT_LE(bot.Worlds()[0].gameSeconds, 45.0 * 60.0) << bot.Report();
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Ring");
    EXPECT_EQ(LevelNumber::Value(), 21);
    EXPECT_LE(Time::GameTimeAsDouble(), 90.0 * 60.0) << bot.Report();
    std::printf("%s", bot.Report().c_str());
}

TEST_F(AutopilotTest, AnAreaNoRouteReachesLeavesTheBotStuckAndSaysWhere) {
    // A yard with two trees and an unlock area fenced in on every side: the bot gathers the wood
    // the area asks for, finds no way in, and gives up naming the area and the missing way.
    AddScene("Pen", R"({ "nodes": [
    )" + ManagersJson() +
                        R"(,
    { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
    { "name": "Fence", "layer": "Obstacle", "position": [0, 0, 8],
      "children": [
        { "name": "S", "position": [0, 1, -2.5], "components": [ { "type": "BoxCollider", "size": [5.5, 2, 0.5] } ] },
        { "name": "N", "position": [0, 1, 2.5], "components": [ { "type": "BoxCollider", "size": [5.5, 2, 0.5] } ] },
        { "name": "W", "position": [-2.5, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.5, 2, 5.5] } ] },
        { "name": "E", "position": [2.5, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.5, 2, 5.5] } ] } ] },
    { "template": "world/UnlockArea", "name": "PenArea", "position": [0, 0, 8],
      "overrides": { "Unlocker_Platform": { "data": { "prefsKey": "Pen", "unlockLevel": 1,
        "unlockResources": [ { "item": {"asset": "items/Wood"}, "amount": 10 } ] } } } },
    { "template": "world/Tree", "name": "TreeA", "position": [-4, 0, -2] },
    { "template": "world/Tree", "name": "TreeB", "position": [4, 0, -2] },
    { "template": "player/Player", "name": "Player", "position": [0, 0, -6] },
    )" + CameraAndHudJson() +
                        R"( ] })");
    Start("Pen");
    ASSERT_NE(Player(), nullptr);
    WorldAutopilot bot = MakeBot(0, 20.f);
    ASSERT_EQ(PlayBot(bot, 120.f), WorldAutopilot::Outcome::Stuck) << bot.Report();
    EXPECT_GE(Carried("Wood"), 10) << "the trees were harvested through the pointer";
    EXPECT_EQ(Prefs::GetInt("PAPenWood"), 0);
    const std::string verdict = bot.Verdict();
    EXPECT_NE(verdict.find("no way from"), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("PenArea"), std::string::npos) << verdict;
    EXPECT_EQ(bot.Levels().size(), 1u);
}

}  // namespace
}  // namespace holdout::testing
