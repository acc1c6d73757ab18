// The machine gun: one shot every `rate` seconds, its muzzles taking turns, and no aiming pause.
// A volley is one round of the muzzles.
#pragma once

#include "combat/Gun.h"

namespace holdout {

class ParticleSystem;

class Gun_MachineGun : public Gun {
public:
    /// Authored; optional.
    Ref<ParticleSystem> muzzleEffect;

    Routine ShootLoop() override;
    void Shoot(Node* muzzle) override;

    static void Describe(Schema<Gun_MachineGun>& s);
};

}  // namespace holdout
