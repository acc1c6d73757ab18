/*
 * Counts down what is still wanted of one demanded item. SetData works out the starting count and
 * subscribes to the displayer's two events: amounts taken arrive at UpdateData, and the end of the
 * level at AfterProvided, which switches the node off. The subscriptions are kept only while the
 * display is enabled, so SetData has to run again for each reuse.
 */
#include "ui/ItemsInfoDisplayer.h"

#include "platform/math/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ResourceDemanderDisplayer.h"

namespace holdout {

ItemsInfoDisplayer* ItemsInfoDisplayer::Create(const TemplateRef<ItemsInfoDisplayer>& tmpl, Node* parent) {
    return PooledComponent::Get(tmpl, parent, false);
}

void ItemsInfoDisplayer::SetData(const SavableDemandInfo& demand, ResourceDemanderDisplayer* displayer,
                                 const std::string& key) {
    demanderDisplayer = Ref<ResourceDemanderDisplayer>(displayer);
    if (displayer) {
        KeepWhileEnabled(displayer->DemandsProvidedEvent.Subscribe(
            Delegate<void(std::string, int)>::Bind(this, &ItemsInfoDisplayer::UpdateData)));
        KeepWhileEnabled(displayer->AfterDemandProvidedEvent.Subscribe(
            Delegate<void()>::Bind(this, &ItemsInfoDisplayer::AfterProvided)));
    }
    item = demand.item;
    if (Image* i = purchaseItemIcon.Get(); i && item) i->sprite = item->Icon();
    // Progress already made counts: with 50 demanded and 20 provided under this key, the display
    // starts at 30.
    currentDemandCount = demand.demandAmount - demand.GetProvidedAmount(key);
    Show();
}

void ItemsInfoDisplayer::UpdateData(std::string itemName, int changeAmount) {
    // The displayer reports every collected item to all its displays, so each one drops the
    // amounts of other items.
    if (!item || item->ItemName() != itemName) return;
    currentDemandCount -= changeAmount;
    Show();
}

void ItemsInfoDisplayer::AfterProvided() {
    GetNode()->SetActive(false);
}

void ItemsInfoDisplayer::Show() {
    if (Text* t = purchaseItemCountText.Get()) t->SetText(math::FormatNumber(currentDemandCount));
}

void ItemsInfoDisplayer::OnDisable() {
    // A display waiting in the pool keeps no reference to its last displayer.
    demanderDisplayer.Reset();
    PooledComponent::OnDisable();
}

void ItemsInfoDisplayer::Describe(Schema<ItemsInfoDisplayer>& s) {
    s.Base<PooledComponent>()
        .Field("purchaseItemIcon", &ItemsInfoDisplayer::purchaseItemIcon)
        .Field("purchaseItemCountText", &ItemsInfoDisplayer::purchaseItemCountText);
}

}  // namespace holdout
