/*
 * Each published touch gives the one shared bolt a random duration, moves its end to the touched
 * position and triggers it.
 */
#include "world/ShieldLightning.h"

#include "core/ZombieTouchedShieldEvent.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"

namespace holdout {

void ShieldLightning::OnStart() {
    KeepUntilDestroyed(ZombieTouchedShieldEvent::Subscribe(
        Delegate<void(Vec3)>::Bind(this, &ShieldLightning::OnZombieTouchedShield)));
}

void ShieldLightning::OnZombieTouchedShield(Vec3 position) {
    LightningBolt* bolt = lightningBolt.Get();
    if (!bolt) return;
    bolt->duration = Random::Range(kMinDuration, kMaxDuration);
    // Placed before Trigger, so the strike starts with this touch's position.
    if (Node* end = endPoint.Get()) end->SetPosition(position);
    bolt->Trigger();
}

}  // namespace holdout
