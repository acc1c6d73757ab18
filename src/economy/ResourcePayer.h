// The payer of an unlock area: each payment step takes a batch of one item type out of the paying
// inventory, bounded by what is still owed and by what is held, and flies one item graphic to the
// area. The batch grows with the time the payer has stood still (the cash item's pace settings).
#pragma once

#include "inventory/IInventory.h"
#include "inventory/InventoryItemTypes.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SplashData3D;
class SplashObject3D;

class ResourcePayer : public Component {
public:
    /// The pace: payingMoneyValueRange (first batch, fastest batch) and payingCashValueCurve.
    InventoryItem_Cash* cashItemInfo = nullptr;
    Ref<SplashData3D> cashSplashPosData;
    Ref<SplashData3D> cashSplashRotData;
    Ref<SplashData3D> cashSplashScaleData;
    /// Batch size of the next payment step.
    int resourceValue = 0;
    /// The carrier of the last paid item's flight; tests false once it landed.
    Ref<SplashObject3D> splashObject;
    /// The paying inventory (the visitor's; not owned).
    IInventory* Inventory = nullptr;
    /// Where paid items start their flight: the payer's character.
    Ref<Node> splashStart;
    /// Raised after every payment step that took something, with the item and how many.
    Action<const ScriptableInventoryItem*, int> PaidEvent;

    /// Records the paying inventory and its node and resets the batch to the first size.
    void SetInitials(IInventory* inventory, Node* start);
    /// One payment step of `item` towards `unlockAmount`, of which `payedAmount` is paid already;
    /// `stayTime` is the seconds stood still so far. Returns how many items were taken.
    int PayResource(const ScriptableInventoryItem* item, int payedAmount, int unlockAmount, float stayTime);

    static void Describe(Schema<ResourcePayer>& s);

private:
    /// Whether the paying inventory still exists (it is held by raw interface pointer).
    IInventory* LiveInventory() const { return inventoryLife_ ? Inventory : nullptr; }
    void SendSplsah(const ScriptableInventoryItem* item);

    Ref<Object> inventoryLife_;
};

}  // namespace holdout
