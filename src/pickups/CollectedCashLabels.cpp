/*
 * Listens to one inventory from start to destruction and passes each rise in the cash item's count
 * to the label handler.
 */
#include "pickups/CollectedCashLabels.h"

namespace holdout {

void CollectedCashLabels::OnStart() {
    if (Inventory* i = inventory.Get())
        ListenUntilDestroyed(i->ItemValueChangedEvent,
                             Delegate<void(const std::string&, int, int, Node*)>::Bind(
                                 this, &CollectedCashLabels::OnItemChanged));
}

void CollectedCashLabels::OnItemChanged(const std::string& item, int before, int after, Node* /*origin*/) {
    // Spending and unchanged counts stop here, so going from 100 to 115 passes on 15 and going
    // back shows nothing.
    if (!cashItem || item != cashItem->ItemName() || after <= before) return;
    if (CollectedAnimHandler* h = labels.Get()) h->AddCashValue(after - before, false);
}

void CollectedCashLabels::Describe(Schema<CollectedCashLabels>& s) {
    s.Field("inventory", &CollectedCashLabels::inventory)
        .Field("cashItem", &CollectedCashLabels::cashItem)
        .Field("labels", &CollectedCashLabels::labels);
}

}  // namespace holdout
