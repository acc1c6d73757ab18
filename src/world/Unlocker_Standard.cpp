/*
 * Takes payment in cash from the player, found by the "Player" tag on entry and by the controller
 * on the collider's body after that. Entering with cash at a sufficient level starts the base
 * class's loop; each step adds to the stored paid price and refreshes the price tag. Leaving stops
 * the loop, but the paid part stays stored, so the next visit goes on from there.
 */
#include "world/Unlocker_Standard.h"

#include <algorithm>

#include "core/LevelNumber.h"
#include "core/PlayerProvider.h"
#include "inventory/PlayerInventory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "world/CashArea.h"
#include "world/LockSign.h"
#include "world/PriceTag.h"

namespace holdout {

float Unlocker_Standard::PaidShare() const {
    if (data.IsUnlocked()) return 1.f;
    if (data.unlockPrice <= 0) return 0.f;
    return std::clamp(static_cast<float>(data.PaidPrice()) / static_cast<float>(data.unlockPrice), 0.f, 1.f);
}

int Unlocker_Standard::HeldCash() const {
    PlayerInventory* inventory = playerProvider ? playerProvider->GetPlayerInventory() : nullptr;
    // A missing provider, inventory or cash item counts as holding no cash, so paying does not
    // start.
    return inventory && cash ? inventory->GetItemAmount(cash) : 0;
}

void Unlocker_Standard::CheckLevel(int lvl) {
    if (!GetNode()->ActiveInHierarchy()) return;
    // Set before the base check, which may call Show; that writes the remaining price and sets the
    // tag's visibility again.
    if (PriceTag* tag = priceTag.Get()) tag->GetNode()->SetActive(lvl >= data.unlockLevel);
    Unlocker_Base::CheckLevel(lvl);
}

void Unlocker_Standard::Show() {
    Unlocker_Base::Show();
    if (PriceTag* tag = priceTag.Get()) {
        // Shows what is still owed: a price of 50 with 20 paid reads 30.
        tag->SetPrice(static_cast<float>(data.unlockPrice - data.PaidPrice()));
        tag->GetNode()->SetActive(LevelNumber::Value() >= data.unlockLevel);
    }
}

void Unlocker_Standard::OnPlayerEnteredTrigger(Collider* other) {
    if (!other || !other->GetNode()->CompareTag("Player")) return;
    PlayerInventory* inventory = playerProvider ? playerProvider->GetPlayerInventory() : nullptr;
    // The last condition keeps a repeated enter event from starting a second loop beside the
    // running one, which would charge twice as fast.
    if (HeldCash() > 0 && LevelNumber::Value() >= data.unlockLevel && !payingRoutine.IsRunning()) {
        checkTriggerRate = data.rateCurve.Evaluate(0.f);
        stayTime = 0.f;
        waitForSeconds = WaitForSeconds(checkTriggerRate);
        if (Rigidbody* body = other->AttachedRigidbody()) {
            // If the body has no PlayerController, Payer answers Gone and the loop ends without a
            // payment.
            player = Ref<PlayerController>(body->GetComponent<PlayerController>());
            isPaying = true;
        }
        if (ResourcePayer* payer = moneyPayer.Get(); payer && inventory)
            payer->SetInitials(inventory, player ? player->GetNode() : other->GetNode());
        payingRoutine = StartRoutine(OnPlayerStayInTrigger());
    }
    if (CashArea* pad = cashArea.Get()) pad->OnEnteredCashArea();
}

void Unlocker_Standard::OnPlayerExitTrigger(Collider* other) {
    // Once the price is met, leaving must not stop the routine or clear the player, since the
    // unlock is completing.
    if (!other || !other->GetNode()->CompareTag("Player") || data.IsUnlocked()) return;
    player.Reset();
    isPaying = false;
    if (CashArea* pad = cashArea.Get()) pad->OnExitCashArea();
    payingRoutine.Stop();
}

Unlocker_Base::PayerState Unlocker_Standard::Payer() {
    PlayerController* payer = player.Get();
    if (!payer) return PayerState::Gone;
    return payer->IsMoving() ? PayerState::Moving : PayerState::Still;
}

void Unlocker_Standard::PayOnce() {
    if (ResourcePayer* payer = moneyPayer.Get()) {
        const int paid = data.PaidPrice();
        // PayResource is given the amount already paid and the full price, and its result is added
        // on top: 40 paid and 10 more store 50.
        data.SetPaidPrice(paid + payer->PayResource(cash, paid, data.unlockPrice, stayTime));
    }
    // A stored amount above the price would make the remainder negative; the tag then shows 0.
    if (PriceTag* tag = priceTag.Get()) tag->SetPrice(static_cast<float>(std::max(data.RemainingPrice(), 0)));
}

void Unlocker_Standard::CompletePaid() {
    if (PriceTag* tag = priceTag.Get()) tag->GetNode()->SetActive(false);
    // Unlike the platform kind, completion here waits for the shrink clip to end, and is called
    // directly only when no clip plays.
    ShrinkOrComplete();
}

void Unlocker_Standard::Describe(Schema<Unlocker_Standard>& s) {
    s.Base<Unlocker_Base>()
        .Field("data", &Unlocker_Standard::data)
        .Field("moneyPayer", &Unlocker_Standard::moneyPayer)
        .Field("cash", &Unlocker_Standard::cash)
        .Field("playerProvider", &Unlocker_Standard::playerProvider)
        .Field("priceTag", &Unlocker_Standard::priceTag);
}

}  // namespace holdout
