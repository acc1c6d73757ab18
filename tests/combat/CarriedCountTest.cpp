// The player's carried count is what its inventory holds, money aside: it follows every change of the
// inventory and, at the start, whatever the stored inventory read as, not the stored count.
#include <string>

#include "combat/CombatWorld.h"
#include "core/Prefs.h"

namespace holdout::testing {
namespace {

class CarriedCountTest : public CombatWorld {};

TEST_F(CarriedCountTest, AtTheStartItIsWhatTheStoredInventoryReadAsNotTheStoredCount) {
    struct Case {
        const char* name;
        const char* inventory;  ///< the stored text of the player's inventory
        int storedCount;
        int carried;
    };
    for (const Case c : {
             Case{"a stale count", R"({"Wood": 4, "Cash": 50})", 9, 4},
             Case{"cut short", R"({"Wood": 3, "Stone": 12)", 0, 15},
             Case{"a count beyond an int", R"({"Wood": 3, "Stone": 1e99, "Cash": 7})", 20, 3},
             Case{"a negative count", R"({"Wood": -5, "Stone": 2})", -5, 2},
             Case{"not an object", "[1, 2]", 30, 0},
         }) {
        SCOPED_TRACE(c.name);
        Load(PlayerJson(), [&](Game&) {
            Prefs::SetString("PlayerInventory", c.inventory);
            Prefs::SetInt("PlayerResourceCount", c.storedCount);
        });
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(PlayerResourceCount::Value(), c.carried);
        EXPECT_EQ(Prefs::GetInt("PlayerResourceCount"), c.carried) << "the stored count follows at once";
    }
}

TEST_F(CarriedCountTest, ItFollowsEveryChangeOfTheInventoryExceptMoney) {
    Load(PlayerJson());
    ASSERT_NE(Player(), nullptr);
    const int start = PlayerResourceCount::Value();
    EXPECT_EQ(start, Inventory()->CarriedCount());
    Give("Wood", 5);
    Give("Cash", 100);
    Inventory()->Remove(Item("Wood"), 2, nullptr);
    Inventory()->Remove(Item("Cash"), 40, nullptr);
    Inventory()->Remove(Item("Stone"), 1000, nullptr);  // more than carried: nothing changes
    EXPECT_EQ(PlayerResourceCount::Value(), start + 3);
    Restart();
    EXPECT_EQ(PlayerResourceCount::Value(), start + 3);
    EXPECT_EQ(Carried("Wood"), Inventory()->GetItemAmount("Wood"));
}

}  // namespace
}  // namespace holdout::testing
