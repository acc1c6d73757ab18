/*
 * Shows one requested item and the count still owed. SetData stores the item and starting amount,
 * subscribes to the panel's payment event and draws. Each later payment comes through
 * OnRequestedItemsChanged, which lowers the count, redraws and bounces the text.
 */
#include "world/PlatformUnlockItemDisplayer.h"

#include "platform/math/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/PlatformUnlockResourceDisplayer.h"

namespace holdout {

void PlatformUnlockItemDisplayer::SetData(ScriptableInventoryItem* item, int amount,
                                          PlatformUnlockResourceDisplayer* display) {
    item_ = item;
    if (Image* i = icon.Get(); i && item) i->sprite = item->Icon();
    currentCount = amount;
    platformUnlocker = Ref<PlatformUnlockResourceDisplayer>(display);
    // Without a panel the given amount is still drawn, but nothing lowers it afterwards.
    if (display)
        KeepWhileEnabled(display->RequestedItemsAmountChengedEvent.Subscribe(
            Delegate<void(ScriptableInventoryItem*, int)>::Bind(
                this, &PlatformUnlockItemDisplayer::OnRequestedItemsChanged)));
    Refresh();
}

void PlatformUnlockItemDisplayer::OnRequestedItemsChanged(ScriptableInventoryItem* item, int change) {
    if (item != item_) return;
    // The event carries the amount paid, not the amount left: 5 requested and a payment of 2 leave
    // 3.
    currentCount -= change;
    Refresh();
    if (UIDisplayerBouncer* b = bouncer.Get(); b && amountText) b->PlayBounceAnima(amountText->GetNode());
}

void PlatformUnlockItemDisplayer::Refresh() {
    if (Text* t = amountText.Get()) {
        t->SetText(math::FormatNumber(currentCount));
        // The number and the tick exclude each other. A count of zero or below shows the tick, so
        // an overpayment counts as complete.
        t->GetNode()->SetActive(currentCount > 0);
    }
    if (Image* c = checkImage.Get()) c->GetNode()->SetActive(currentCount <= 0);
}

void PlatformUnlockItemDisplayer::OnDisable() {
    platformUnlocker.Reset();
    PooledComponent::OnDisable();
}

void PlatformUnlockItemDisplayer::Describe(Schema<PlatformUnlockItemDisplayer>& s) {
    s.Base<PooledComponent>()
        .Field("amountText", &PlatformUnlockItemDisplayer::amountText)
        .Field("icon", &PlatformUnlockItemDisplayer::icon)
        .Field("checkImage", &PlatformUnlockItemDisplayer::checkImage)
        .Field("bouncer", &PlatformUnlockItemDisplayer::bouncer);
}

}  // namespace holdout
