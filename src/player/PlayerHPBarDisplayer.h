// The player's health bar: shown at a hit with the same "-" label, it follows the healing and
// stays up until the player has healed back to full.
#pragma once

#include "combat/HPBarDisplayer.h"
#include "platform/scene/Ref.h"

namespace holdout {

class PlayerHPHandler;

class PlayerHPBarDisplayer : public HPBarDisplayer {
public:
    /// The attackable seen as the player's health; set before the first frame.
    Ref<PlayerHPHandler> playerHPHandler;

    void OnHeal(float hp);
    void AfterHeal();

    void OnStart() override;
    void OnDamage(float damageAmount, IInventory* inventory) override;
    void AftetrDamage() override;

    static void Describe(Schema<PlayerHPBarDisplayer>& s) { s.Base<HPBarDisplayer>(); }
};

}  // namespace holdout
