#include "combat/PlayerGunSelector.h"

#include "combat/AttackableDetector.h"

namespace holdout {

namespace {
using DetectionHandler = Delegate<void(IAttackable*, bool)>;
}

void PlayerGunSelector::OnStart() {
    if (AttackableDetector* detector = attackableDetector.Get())
        detector->AttackableChangedEvent.Add(
            DetectionHandler::Bind(this, &GunSelector::OnAttackableDetection));
}

void PlayerGunSelector::OnDestroy() {
    if (AttackableDetector* detector = attackableDetector.Get())
        detector->AttackableChangedEvent.Remove(
            DetectionHandler::Bind(this, &GunSelector::OnAttackableDetection));
    GunSelector::OnDestroy();
}

void PlayerGunSelector::Describe(Schema<PlayerGunSelector>& s) {
    s.Base<GunSelector>().Field("attackableDetector", &PlayerGunSelector::attackableDetector);
}

}  // namespace holdout
