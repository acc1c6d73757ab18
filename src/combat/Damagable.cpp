#include "combat/Damagable.h"

#include <algorithm>

#include "platform/particles/ParticleSystem.h"

namespace holdout {

void Damagable::OnStart() {
    currentHP = maxHP;
}

void Damagable::ApplyDamage(float damageAmount, IInventory* damagerInventory) {
    if (!IsDamagable()) return;
    currentHP = std::clamp(currentHP - damageAmount, 0.f, maxHP);
    // The amount as dealt, even when it exceeds the hit points that were left: a felling hit is
    // rewarded in full.
    damageEvent_.Invoke(damageAmount, damagerInventory);
    if (isHealable && !healRoutine) healRoutine = StartRoutine(Heal());
    if (ParticleSystem* particle = damageParticle.Get()) particle->Play();
    if (currentHP <= 0.f) OnZeroHP(damagerInventory);
}

void Damagable::OnZeroHP(IInventory* inventory) {
    currentHP = 0.f;
    zeroHPEvent_.Invoke(this, inventory);
    hasDetected_ = false;
    if (healRoutine) healRoutine->Stop();
}

void Damagable::Revive() {
    currentHP = maxHP;
    reviveEvent_.Invoke(this);
}

void Damagable::Describe(Schema<Damagable>& s) {
    s.Field("maxHP", &Damagable::maxHP)
        .Field("isHealable", &Damagable::isHealable)
        .Field("damageParticle", &Damagable::damageParticle);
}

}  // namespace holdout
