// The offers of the upgrade panel: the next capacity step and the next speed step, each bought
// for cash. Buying writes PlayerMaxCapacity or PlayerSpeed, so the counters, the pickup limit and
// the walk follow at once, and the store keeps it. An offer the cash does not cover shows dimmed
// with its price in red, and a tap on it shakes the button and buzzes.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Image;
class Node;
class Text;
class UIShaker;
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
    /// Optional: the offers' buttons (tinted by what the cash covers) and their shakers.
    Ref<Image> capacityBuyImage;
    Ref<Image> speedBuyImage;
    Ref<UIShaker> capacityShaker;
    Ref<UIShaker> speedShaker;
    glm::vec4 affordableColor{0.384f, 0.761f, 0.431f, 1.f};
    glm::vec4 unaffordableColor{0.38f, 0.42f, 0.39f, 1.f};
    glm::vec4 priceColor{1.f};
    glm::vec4 tooDearPriceColor{1.f, 0.33f, 0.29f, 1.f};

    /// The player's cash now; 0 without an inventory.
    int CashHeld() const;
    /// Buys the next capacity step if there is one and the cash covers it; false otherwise.
    bool TryBuyCapacity();
    bool TryBuySpeed();
    /// Bound to the offers' buttons: buys, or says no (a shake and a buzz) when the cash falls short.
    void BuyCapacity();
    void BuySpeed();
    /// The next step of each offer is there and the cash covers it.
    bool CanBuyCapacity() const;
    bool CanBuySpeed() const;

    void OnEnable() override;
    void OnStart() override;

    static void Describe(Schema<UpgradeShop>& s);

private:
    void Refresh();
    bool Pay(int price);
    void Deny(UIShaker* shaker);
    void Tint(Image* button, Text* price, bool hasStep, bool affordable) const;
    void OnItemChanged(const std::string&, int, int, Node*) { Refresh(); }
};

}  // namespace holdout
