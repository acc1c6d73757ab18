// The two small effects bound to the work: the tool swelling during a swing, and the spark when
// listed items come or go.
#include <algorithm>
#include <string>

#include "combat/CombatWorld.h"
#include "core/PlayerStartDamageEvent.h"
#include "platform/particles/ParticleSystem.h"
#include "player/PlayerSparkHandler.h"
#include "player/PlayerState_Damage.h"
#include "player/PlayerToolScaler.h"

namespace holdout::testing {
namespace {

using WorkEffectsTest = CombatWorld;

TEST_F(WorkEffectsTest, TheToolSwellsOverEachSwingAndRestartsWithTheNext) {
    Load(PlayerJson() + R"(, { "template": "world/Tree", "name": "Tree", "position": [0, 0, 1.5] },
        { "name": "Holder", "components": [
            { "type": "PlayerToolScaler", "playerState_Damage": {"component": "Player#PlayerState_Damage"},
              "startScale": [1, 1, 1], "targetScale": [1.4, 1.4, 1.4],
              "offsetCurve": [[0, 0, 0, 0], [0.5, 0.2, 0, 0], [1, 0, 0, 0]] } ] })");
    auto* scaler = Get<PlayerToolScaler>("Holder");
    auto* harvest = Player()->GetComponent<PlayerState_Damage>();
    ASSERT_TRUE(RunUntil([&] { return Player()->CurrentState() == harvest; }, 1.f));
    // The swing: 0.8 s at speed 1; the swell ends 0.1 s before it.
    EXPECT_FLOAT_EQ(harvest->DamageAnimLength(), 0.8f);

    // Driven by hand from here on: the swing's own start events would restart it.
    PlayerStartDamageEvent::UnRegister(Delegate<void()>::Bind(scaler, &PlayerToolScaler::OnStartDamage));
    scaler->OnStartDamage();
    EXPECT_NEAR(Find("Holder")->LocalScale().x, 1.f, 1e-5f);
    RunFor(0.35f);
    // Halfway: 1.2 on the line plus 0.2 from the offset curve.
    EXPECT_NEAR(Find("Holder")->LocalScale().x, 1.4f, 0.02f);
    scaler->OnStartDamage();
    EXPECT_NEAR(Find("Holder")->LocalScale().x, 1.f, 1e-5f);
    RunFor(0.8f);
    EXPECT_NEAR(Find("Holder")->LocalScale().y, 1.4f, 1e-5f);
    EXPECT_EQ(scaler->tweener, nullptr);
}

TEST_F(WorkEffectsTest, TheSparkPlaysWhenAListedItemComesOrGoes) {
    Load(PlayerJson() + R"(, { "name": "Spark", "components": [
            { "type": "ParticleSystem", "main": { "looping": false, "duration": 0.2, "playOnAwake": false } },
            { "type": "PlayerSparkHandler", "spark": {"component": "Spark#ParticleSystem"},
              "validItems": [{"asset": "items/Wood"}], "inventory": {"component": "Player#PlayerInventory"} } ] })");
    auto* spark = Get<ParticleSystem>("Spark");
    auto* wood = Asset<ScriptableInventoryItem>("items/Wood");
    auto* stone = Asset<ScriptableInventoryItem>("items/Stone");
    struct Row {
        const char* what;
        ScriptableInventoryItem* item;
        int amount;  // negative: removed
        bool sparks;
    };
    const Row rows[] = {{"wood added", wood, 3, true},
                        {"wood removed", wood, -2, true},
                        {"stone added", stone, 4, false},
                        {"nothing added", wood, 0, false},
                        {"more wood removed than carried", wood, -5, false}};
    for (const Row& row : rows) {
        spark->Stop(true);
        if (row.amount >= 0)
            Inventory()->Add(row.item, row.amount, nullptr);
        else
            Inventory()->Remove(row.item, -row.amount, nullptr);
        EXPECT_EQ(spark->IsPlaying(), row.sparks) << row.what;
    }
}

// The shipped character carries both: its hand swells through a real swing at a tree, and cash
// arriving sparks round its chest.
TEST_F(WorkEffectsTest, TheShippedCharacterSwellsItsHandAndSparksOnCash) {
    Load(PlayerJson() + R"(, { "template": "world/Tree", "name": "Tree", "position": [0, 0, 1.5] })");
    Node* hand = Find("Player/Body/ArmR/HandR");
    ASSERT_NE(hand, nullptr);
    float largest = 0.f;
    RunUntil(
        [&] {
            largest = std::max(largest, hand->LocalScale().x);
            return largest > 1.2f;
        },
        2.f);
    EXPECT_GT(largest, 1.2f);

    auto* spark = Get<ParticleSystem>("Player/Spark");
    spark->Stop(true);
    Inventory()->Add(Asset<ScriptableInventoryItem>("items/Cash"), 5, nullptr);
    EXPECT_TRUE(spark->IsPlaying());
}

}  // namespace
}  // namespace holdout::testing
