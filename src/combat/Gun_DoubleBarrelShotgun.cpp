/*
 * Adds a muzzle flash to the base shot, played once per muzzle call even when the base fired no
 * projectile.
 */
#include "combat/Gun_DoubleBarrelShotgun.h"

#include "platform/particles/ParticleSystem.h"

namespace holdout {

void Gun_DoubleBarrelShotgun::Shoot(Node* muzzle) {
    Gun::Shoot(muzzle);
    if (ParticleSystem* flash = muzzleEffect.Get()) flash->Play();
}

void Gun_DoubleBarrelShotgun::Describe(Schema<Gun_DoubleBarrelShotgun>& s) {
    s.Base<Gun>().Field("muzzleEffect", &Gun_DoubleBarrelShotgun::muzzleEffect);
}

}  // namespace holdout
