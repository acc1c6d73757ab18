// The shelter's levelled demand on its own: a level completes only on its last item, the next
// level comes into force with the game's level one higher, and collecting pauses for 3 s after.
#include <string>

#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "economy/ShelterResourceDemander.h"
#include "support/GameWorld.h"

namespace holdout::testing {
namespace {

class ShelterDemandTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        AddScene("ShelterDemand", R"({ "nodes": [ )" + ManagersJson() + R"(,
          { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
            "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
          { "template": "player/Player", "name": "Player", "position": [0, 0, 0] },
          { "name": "Shelter", "position": [0, 0, 6], "components": [ { "type": "ShelterResourceDemander",
              "levelDemands": [
                { "key": "A", "circleRadious": 3, "demands": [ { "item": {"asset": "items/Wood"}, "demandAmount": 3 },
                                                              { "item": {"asset": "items/Stone"}, "demandAmount": 2 } ] },
                { "key": "B", "circleRadious": 5, "demands": [ { "item": {"asset": "items/Wood"}, "demandAmount": 1 } ] } ] } ] } ] })");
    }
    ShelterResourceDemander* Shelter() const { return Get<ShelterResourceDemander>("Shelter"); }
    bool Pass() { return Shelter()->CollectItems(Inventory(), Shelter()->CurrentDemandInfo()); }
};

TEST_F(ShelterDemandTest, ALevelCompletesOnItsLastItemRaisesTheLevelAndPausesCollectingForThreeSeconds) {
    Start("ShelterDemand");
    Give("Wood", 4);
    Give("Stone", 1);
    const int level = LevelNumber::Value();
    int completions = 0;
    Shelter()->DemandProvidedEvent.Add([&] { ++completions; });

    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Pass());
    EXPECT_FALSE(Pass()) << "a wood beyond the demand stays with the player, and there is no stone";
    EXPECT_EQ(Prefs::GetInt("PAAWood"), 3);
    EXPECT_EQ(Prefs::GetInt("PAAStone"), 1);
    EXPECT_EQ(Carried("Wood"), 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(LevelNumber::Value(), level);
    EXPECT_EQ(Shelter()->CurrentLevelDemandInfo().Key(), "A");

    Give("Stone", 1);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(LevelNumber::Value(), level + 1);
    EXPECT_EQ(Prefs::GetInt("ShelterDemandLevel"), 1);
    EXPECT_EQ(Shelter()->CurrentLevelDemandInfo().Key(), "B");
    EXPECT_TRUE(Shelter()->isUpgradingTheLevel);

    // The wood left over would serve level B, but not during the pause.
    RunFor(2.9f);
    EXPECT_FALSE(Pass());
    EXPECT_EQ(Carried("Wood"), 1);
    RunFor(0.2f);
    EXPECT_FALSE(Shelter()->isUpgradingTheLevel);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(Prefs::GetInt("PABWood"), 1);
    // The table's last level, once met, stays in force: no further level-up.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(LevelNumber::Value(), level + 1);
    EXPECT_EQ(Prefs::GetInt("ShelterDemandLevel"), 1);
}

// A stored level beyond the table (a table made shorter after the fact) keeps to its last level.
TEST_F(ShelterDemandTest, AStoredLevelBeyondTheTableKeepsToItsLastLevel) {
    Start("ShelterDemand", [](Game&) { Prefs::SetInt("ShelterDemandLevel", 7); });
    EXPECT_EQ(Shelter()->DemandLevel(), 1);
    EXPECT_EQ(Shelter()->CurrentLevelDemandInfo().Key(), "B");
}

}  // namespace
}  // namespace holdout::testing
