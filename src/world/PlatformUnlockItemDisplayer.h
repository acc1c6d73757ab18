// One requested item over a platform-type unlock area: its icon and how many are still requested,
// turning into a tick when none are.
#pragma once

#include "core/PooledComponent.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/scene/Ref.h"
#include "ui/UIDisplayerBouncer.h"

namespace holdout {

class Image;
class Text;
class PlatformUnlockResourceDisplayer;

class PlatformUnlockItemDisplayer : public PooledComponent {
public:
    Ref<Text> amountText;
    Ref<Image> icon;
    /// The tick shown when the item is complete.
    Ref<Image> checkImage;
    /// Still requested.
    int currentCount = 0;
    Ref<PlatformUnlockResourceDisplayer> platformUnlocker;
    /// Optional: bounces the count at every payment.
    Ref<UIDisplayerBouncer> bouncer;

    ScriptableInventoryItem* Item() const { return item_; }
    void SetItem(ScriptableInventoryItem* item) { item_ = item; }

    /// Shows `item` with `amount` still requested and follows `display`'s payments.
    void SetData(ScriptableInventoryItem* item, int amount, PlatformUnlockResourceDisplayer* display);
    /// A payment of `change` items of `item` (others are ignored).
    void OnRequestedItemsChanged(ScriptableInventoryItem* item, int change);
    void OnDisable() override;

    static void Describe(Schema<PlatformUnlockItemDisplayer>& s);

private:
    void Refresh();
    ScriptableInventoryItem* item_ = nullptr;
};

}  // namespace holdout
