#include "combat/Gun_MachineGun.h"

#include "platform/particles/ParticleSystem.h"

namespace holdout {

Routine Gun_MachineGun::ShootLoop() {
    // A gun without muzzles is an authoring fault; it stays silent rather than spin.
    if (muzzles.empty()) co_return;
    BeforeShootEvent.Invoke();
    size_t i = 0;
    for (;;) {
        Shoot(muzzles[i].Get());
        AfterShootEvent.Invoke();
        co_await shootDelay;
        if (++i >= muzzles.size()) {
            BeforeShootEvent.Invoke();
            i = 0;
        }
    }
}

void Gun_MachineGun::Shoot(Node* muzzle) {
    Gun::Shoot(muzzle);
    if (ParticleSystem* flash = muzzleEffect.Get()) flash->Play();
}

void Gun_MachineGun::Describe(Schema<Gun_MachineGun>& s) {
    s.Base<Gun>().Field("muzzleEffect", &Gun_MachineGun::muzzleEffect);
}

}  // namespace holdout
