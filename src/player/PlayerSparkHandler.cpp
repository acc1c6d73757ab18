/*
 * Keeps one inventory listener alive from start until destruction and filters what it reports: a
 * real change of value to one of the authored items plays the spark. Without an inventory at start
 * nothing is ever heard, and without a spark a match passes silently.
 */
#include "player/PlayerSparkHandler.h"

#include <algorithm>

#include "inventory/Inventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/particles/ParticleSystem.h"

namespace holdout {

namespace {
using ChangeHandler = Delegate<void(const std::string&, int, int, Node*)>;
}  // namespace

void PlayerSparkHandler::OnStart() {
    if (Inventory* inv = inventory.Get())
        ListenUntilDestroyed(inv->ItemValueChangedEvent,
                             ChangeHandler::Bind(this, &PlayerSparkHandler::OnItemValueChanged));
}

void PlayerSparkHandler::OnItemValueChanged(const std::string& itemName, int oldValue, int newValue,
                                            Node* /*origin*/) {
    // Adding nothing is reported too, but it is no change.
    if (oldValue == newValue) return;
    // Matching is by name because the event carries only a string. Null entries in the authored
    // list are skipped, and an empty list matches nothing.
    const bool valid = std::any_of(
        validItems.begin(), validItems.end(),
        [&itemName](const ScriptableInventoryItem* item) { return item && item->ItemName() == itemName; });
    if (!valid) return;
    if (ParticleSystem* particle = spark.Get()) particle->Play();
}

void PlayerSparkHandler::Describe(Schema<PlayerSparkHandler>& s) {
    s.Field("spark", &PlayerSparkHandler::spark)
        .Field("validItems", &PlayerSparkHandler::validItems)
        .Field("inventory", &PlayerSparkHandler::inventory);
}

}  // namespace holdout
