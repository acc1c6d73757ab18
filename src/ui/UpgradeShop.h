// The offers of the upgrade panel: the next capacity step and the next speed step, each bought
// for cash. Buying writes PlayerMaxCapacity or PlayerSpeed, so the counters, the pickup limit and
// the walk follow at once, and the store keeps it.
#pragma once

#include <string>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Node;
class Text;
class UpgradePriceTable;
class ScriptableInventory;
class ScriptableInventoryItem;

class UpgradeShop : public Component {
public:
    UpgradePriceTable* priceTable = nullptr;
    /// The player's inventory and the cash item prices are paid in.
    ScriptableInventory* inventory = nullptr;
    ScriptableInventoryItem* cashItem = nullptr;
    /// "30 > 40" while a step is left, the value alone once all are bought.
    Ref<Text> capacityValueText;
    /// The step's price, or "MAX".
    Ref<Text> capacityPriceText;
    Ref<Text> speedValueText;
    Ref<Text> speedPriceText;

    /// The player's cash now; 0 without an inventory.
    int CashHeld() const;
    /// Buys the next capacity step if there is one and the cash covers it; false otherwise.
    bool TryBuyCapacity();
    bool TryBuySpeed();
    /// Bound to the offers' buttons.
    void BuyCapacity() { TryBuyCapacity(); }
    void BuySpeed() { TryBuySpeed(); }

    void OnEnable() override;
    void OnStart() override;

    static void Describe(Schema<UpgradeShop>& s);

private:
    void Refresh();
    bool Pay(int price);
    void OnItemChanged(const std::string&, int, int, Node*) { Refresh(); }
};

}  // namespace holdout
