// Plays a spark on the player when the count of certain items changes (up or down).
#pragma once

#include <string>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Inventory;
class Node;
class ParticleSystem;
class ScriptableInventoryItem;

class PlayerSparkHandler : public Component {
public:
    // ---- authored ----
    Ref<ParticleSystem> spark;
    std::vector<ScriptableInventoryItem*> validItems;
    /// The player's inventory.
    Ref<Inventory> inventory;

    void OnStart() override;
    void OnItemValueChanged(const std::string& itemName, int oldValue, int newValue, Node* origin);

    static void Describe(Schema<PlayerSparkHandler>& s);
};

}  // namespace holdout
