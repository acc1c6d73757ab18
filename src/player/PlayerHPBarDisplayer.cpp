/*
 * Ties the health bar's visibility and fill to the player's hit and healing events.
 */
#include "player/PlayerHPBarDisplayer.h"

#include "platform/scene/Node.h"
#include "player/PlayerHPHandler.h"

namespace holdout {

void PlayerHPBarDisplayer::OnStart() {
    HPBarDisplayer::OnStart();
    // If the attackable isn't a PlayerHPHandler the cast gives null: no healing is followed and
    // AftetrDamage leaves the bar up.
    playerHPHandler = Ref<PlayerHPHandler>(dynamic_cast<PlayerHPHandler*>(attackable.Get()));
    if (PlayerHPHandler* h = playerHPHandler.Get()) {
        ListenUntilDestroyed(h->HealingEvent,
                             Delegate<void(float)>::Bind(this, &PlayerHPBarDisplayer::OnHeal));
        ListenUntilDestroyed(h->AfterHealEvent,
                             Delegate<void()>::Bind(this, &PlayerHPBarDisplayer::AfterHeal));
    }
}

void PlayerHPBarDisplayer::OnDamage(float damageAmount, IInventory* /*inventory*/) {
    // AfterHeal may have hidden the node, so it is shown again before the hit.
    node().SetActive(true);
    ShowHit(damageAmount);
}

void PlayerHPBarDisplayer::OnHeal(float /*hp*/) {
    SetFill();
}

void PlayerHPBarDisplayer::AfterHeal() {
    node().SetActive(false);
}

void PlayerHPBarDisplayer::AftetrDamage() {
    PlayerHPHandler* h = playerHPHandler.Get();
    // At 80 of 100 the bar stays; AfterHeal hides it later.
    if (h && h->CurrentHP() >= h->MaxHP()) node().SetActive(false);
}

}  // namespace holdout
