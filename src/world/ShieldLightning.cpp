/*
 * Answers every reported shield touch with the same single bolt, so its duration and end point are
 * set before Trigger starts the strike.
 */
#include "world/ShieldLightning.h"

#include "core/ZombieTouchedShieldEvent.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"

namespace holdout {

void ShieldLightning::OnStart() {
    ZombieTouchedShieldEvent::Register(
        Delegate<void(Vec3)>::Bind(this, &ShieldLightning::OnZombieTouchedShield));
    listening_ = true;
}

void ShieldLightning::OnDestroy() {
    if (listening_)
        ZombieTouchedShieldEvent::Unregister(
            Delegate<void(Vec3)>::Bind(this, &ShieldLightning::OnZombieTouchedShield));
    listening_ = false;
}

void ShieldLightning::OnZombieTouchedShield(Vec3 position) {
    LightningBolt* bolt = lightningBolt.Get();
    if (!bolt) return;
    bolt->duration = Random::Range(kMinDuration, kMaxDuration);
    // Without an end node only the move is skipped; the bolt still strikes with its new duration.
    if (Node* end = endPoint.Get()) end->SetPosition(position);
    bolt->Trigger();
}

}  // namespace holdout
