// A data asset standing for a scene inventory (the player's, a factory's), so templates and
// scene objects that cannot reference each other reach it.
#pragma once

#include "inventory/Inventory.h"
#include "platform/authoring/Asset.h"
#include "platform/scene/Ref.h"

namespace holdout {

class ScriptableInventory : public Asset {
public:
    /// The inventory that registered itself last; null once it is destroyed.
    Inventory* ConnectedInventory() const { return connected_.Get(); }
    void SetConnectedInventory(Inventory* inventory) { connected_ = Ref<Inventory>(inventory); }

    static void Describe(Schema<ScriptableInventory>&) {}

private:
    Ref<Inventory> connected_;
};

/// Connects its node's inventory to the authored asset on creation (early, before the others).
class ScriptableInventoryConnector : public Component {
public:
    static constexpr int kExecutionRank = -3000;
    ScriptableInventory* scriptableInventory = nullptr;

    void OnCreate() override {
        if (scriptableInventory) scriptableInventory->SetConnectedInventory(GetComponent<Inventory>());
    }

    static void Describe(Schema<ScriptableInventoryConnector>& s) {
        s.Field("scriptableInventory", &ScriptableInventoryConnector::scriptableInventory);
    }
};

}  // namespace holdout
