// A cash-priced unlock area: the player standing still on it pays cash in growing batches until
// the price is met; the pad's shrink clip then completes the unlock. The price tag counts down.
#pragma once

#include "economy/ResourcePayer.h"
#include "inventory/InventoryItemTypes.h"
#include "world/Unlocker_Base.h"

namespace holdout {

class PlayerController;
class PlayerProvider;
class PriceTag;

class Unlocker_Standard : public Unlocker_Base {
public:
    UnlockerData_Standard data;
    Ref<ResourcePayer> moneyPayer;
    /// The cash item type.
    InventoryItem_Cash* cash = nullptr;
    PlayerProvider* playerProvider = nullptr;
    Ref<PriceTag> priceTag;
    /// The paying player, while one stands inside.
    Ref<PlayerController> player;

    UnlockerData& Data() override { return data; }
    float PaidShare() const override;

    void CheckLevel(int lvl) override;
    void Show() override;
    void OnPlayerEnteredTrigger(Collider* other) override;
    void OnPlayerExitTrigger(Collider* other) override;

    static void Describe(Schema<Unlocker_Standard>& s);

protected:
    /// Nothing to do only when the price is reached and nobody pays (a player inside still completes it).
    bool EndsBeforePaying() override { return data.PaidPrice() >= data.unlockPrice && !player; }
    bool PayerHoldsPrice() override { return HeldCash() > 0; }
    PayerState Payer() override;
    void PayOnce() override;
    void CompletePaid() override;

private:
    int HeldCash() const;
};

}  // namespace holdout
