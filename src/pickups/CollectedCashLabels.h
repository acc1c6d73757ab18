// Cash the player collects floats up over it as "+ 15$": every gain of the cash item in the
// watched inventory goes to the label handler, which sums gains that land close together.
#pragma once

#include "feedback/CollectedAnimHandler.h"
#include "inventory/Inventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class CollectedCashLabels : public Component {
public:
    Ref<Inventory> inventory;
    ScriptableInventoryItem* cashItem = nullptr;
    Ref<CollectedAnimHandler> labels;

    void OnStart() override;

    static void Describe(Schema<CollectedCashLabels>& s);

private:
    void OnItemChanged(const std::string& item, int before, int after, Node* origin);
};

}  // namespace holdout
