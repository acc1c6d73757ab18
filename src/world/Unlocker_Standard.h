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
    float checkTriggerRate = 0.f;
    WaitForSeconds waitForSeconds;

    UnlockerData& Data() override { return data; }
    float PaidShare() const override;

    void CheckLevel(int lvl) override;
    void Show() override;
    void OnPlayerEnteredTrigger(Collider* other) override;
    void OnPlayerExitTrigger(Collider* other) override;
    Routine OnPlayerStayInTrigger() override;

    static void Describe(Schema<Unlocker_Standard>& s);

private:
    int HeldCash() const;
};

}  // namespace holdout
