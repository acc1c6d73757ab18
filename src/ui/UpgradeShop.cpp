/*
 * Sells the next step of carrying capacity or walking speed for cash. A click runs from
 * BuyCapacity or BuySpeed through the matching Try method to Pay; on success the new value is
 * stored and Refresh redraws both offers, otherwise Deny answers. The shop keeps no record of
 * purchases: the next step is looked up from the player's current value each time.
 */
#include "ui/UpgradeShop.h"

#include "core/CountText.h"
#include "core/PlayerMaxCapacity.h"
#include "core/PlayerSpeed.h"
#include "inventory/ScriptableInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/VibrationManager.h"
#include "ui/UIShaker.h"
#include "ui/UpgradePriceTable.h"

namespace holdout {

int UpgradeShop::CashHeld() const {
    Inventory* held = inventory ? inventory->ConnectedInventory() : nullptr;
    return held && cashItem ? held->GetItemAmount(cashItem->ItemName()) : 0;
}

// Takes the whole price or nothing. The result is true only once the cash is removed, so callers
// may grant the upgrade on it without another check.
bool UpgradeShop::Pay(int price) {
    Inventory* held = inventory ? inventory->ConnectedInventory() : nullptr;
    // Exact cash is enough: 100 held pays a price of 100 and leaves 0.
    if (!held || !cashItem || held->GetItemAmount(cashItem->ItemName()) < price) return false;
    held->Remove(cashItem->ItemName(), price, nullptr);
    return true;
}

bool UpgradeShop::TryBuyCapacity() {
    const CapacityUpgradeStep* step =
        priceTable ? priceTable->NextCapacityStep(PlayerMaxCapacity::Value()) : nullptr;
    // The order matters: with no step left Pay is not reached, and no value changes before the
    // price is paid.
    if (!step || !Pay(step->price)) return false;
    PlayerMaxCapacity::SetValue(step->value);
    // Runs after the new value is stored; a redraw set off by the payment itself would still have
    // seen the old step.
    Refresh();
    return true;
}

bool UpgradeShop::TryBuySpeed() {
    const SpeedUpgradeStep* step = priceTable ? priceTable->NextSpeedStep(PlayerSpeed::Value()) : nullptr;
    if (!step || !Pay(step->price)) return false;
    PlayerSpeed::SetValue(step->value);
    Refresh();
    return true;
}

// Makes the same comparison as Pay but removes nothing, so it can be asked at any time.
bool UpgradeShop::CanBuyCapacity() const {
    const CapacityUpgradeStep* step =
        priceTable ? priceTable->NextCapacityStep(PlayerMaxCapacity::Value()) : nullptr;
    return step && CashHeld() >= step->price;
}

bool UpgradeShop::CanBuySpeed() const {
    const SpeedUpgradeStep* step = priceTable ? priceTable->NextSpeedStep(PlayerSpeed::Value()) : nullptr;
    return step && CashHeld() >= step->price;
}

void UpgradeShop::BuyCapacity() {
    // Tells the two refusals apart: with every step bought the click passes without a response,
    // while a step that could not be paid for is denied.
    const bool hasStep = priceTable && priceTable->NextCapacityStep(PlayerMaxCapacity::Value());
    if (!TryBuyCapacity() && hasStep) Deny(capacityShaker.Get());
}

void UpgradeShop::BuySpeed() {
    const bool hasStep = priceTable && priceTable->NextSpeedStep(PlayerSpeed::Value());
    if (!TryBuySpeed() && hasStep) Deny(speedShaker.Get());
}

// The vibration comes even when no shaker is assigned.
void UpgradeShop::Deny(UIShaker* shaker) {
    if (shaker) shaker->Shake();
    VibrationManager::HEAVY_CLICK();
}

void UpgradeShop::Tint(Image* button, Text* price, bool hasStep, bool affordable) const {
    // A finished upgrade is not dimmed: with no step left there is nothing to afford, so "MAX"
    // keeps the normal colours.
    const bool dim = hasStep && !affordable;
    if (button) button->color = dim ? unaffordableColor : affordableColor;
    if (price) price->color = dim ? tooDearPriceColor : priceColor;
}

void UpgradeShop::OnEnable() {
    // The first enabling is left to OnStart; later ones redraw, since capacity or speed may have
    // changed while the shop was hidden.
    if (HasStarted()) Refresh();
}

void UpgradeShop::OnStart() {
    // The subscription lasts until destruction, not just while enabled. Without a connected
    // inventory the shop still draws its offers, with cash counted as 0.
    if (Inventory* held = inventory ? inventory->ConnectedInventory() : nullptr)
        ListenUntilDestroyed(
            held->ItemValueChangedEvent,
            Delegate<void(const std::string&, int, int, Node*)>::Bind(this, &UpgradeShop::OnItemChanged));
    Refresh();
}

void UpgradeShop::Refresh() {
    if (!priceTable) return;
    const int capacity = PlayerMaxCapacity::Value();
    const CapacityUpgradeStep* c = priceTable->NextCapacityStep(capacity);
    // With a capacity of 10 and a next step of 15 the text has the form "10 > 15"; after the last
    // step only the current value remains.
    if (Text* t = capacityValueText.Get())
        t->SetText(math::FormatNumber(capacity) + (c ? " > " + math::FormatNumber(c->value) : std::string()));
    if (Text* t = capacityPriceText.Get()) t->SetText(c ? CountText(c->price) : std::string("MAX"));
    const float speed = PlayerSpeed::Value();
    const SpeedUpgradeStep* s = priceTable->NextSpeedStep(speed);
    if (Text* t = speedValueText.Get())
        t->SetText(math::FormatNumber(speed) + (s ? " > " + math::FormatNumber(s->value) : std::string()));
    if (Text* t = speedPriceText.Get()) t->SetText(s ? CountText(s->price) : std::string("MAX"));
    // Read once, so both offers are judged against the same amount.
    const int cash = CashHeld();
    // The null test comes before the price is read, because c is null once every capacity step is
    // bought.
    Tint(capacityBuyImage.Get(), capacityPriceText.Get(), c != nullptr, c && cash >= c->price);
    Tint(speedBuyImage.Get(), speedPriceText.Get(), s != nullptr, s && cash >= s->price);
}

void UpgradeShop::Describe(Schema<UpgradeShop>& s) {
    s.Field("priceTable", &UpgradeShop::priceTable)
        .Field("inventory", &UpgradeShop::inventory)
        .Field("cashItem", &UpgradeShop::cashItem)
        .Field("capacityValueText", &UpgradeShop::capacityValueText)
        .Field("capacityPriceText", &UpgradeShop::capacityPriceText)
        .Field("speedValueText", &UpgradeShop::speedValueText)
        .Field("speedPriceText", &UpgradeShop::speedPriceText)
        .Field("capacityBuyImage", &UpgradeShop::capacityBuyImage)
        .Field("speedBuyImage", &UpgradeShop::speedBuyImage)
        .Field("capacityShaker", &UpgradeShop::capacityShaker)
        .Field("speedShaker", &UpgradeShop::speedShaker)
        .Field("affordableColor", &UpgradeShop::affordableColor)
        .Field("unaffordableColor", &UpgradeShop::unaffordableColor)
        .Field("priceColor", &UpgradeShop::priceColor)
        .Field("tooDearPriceColor", &UpgradeShop::tooDearPriceColor);
}

}  // namespace holdout
