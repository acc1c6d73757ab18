// The shotgun the player carries from the start of combat: both barrels fire together, each
// with its flash.
#pragma once

#include "combat/Gun.h"

namespace holdout {

class ParticleSystem;

class Gun_DoubleBarrelShotgun : public Gun {
public:
    /// Authored; optional.
    Ref<ParticleSystem> muzzleEffect;

    void Shoot(Node* muzzle) override;

    static void Describe(Schema<Gun_DoubleBarrelShotgun>& s);
};

}  // namespace holdout
