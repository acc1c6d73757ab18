#include "combat/PlayerGunSelector.h"

#include "combat/AttackableDetector.h"
#include "core/SpawnMachineGunCondition.h"

namespace holdout {

namespace {
using DetectionHandler = Delegate<void(IAttackable*, bool)>;
}

bool PlayerGunSelector::HasMachineGun() const {
    // Without the stored flag in play (no manager published it) nothing was collected.
    return machineGun && SpawnMachineGunCondition::ResourceObject && !SpawnMachineGunCondition::Value();
}

void PlayerGunSelector::TakeMachineGun() {
    if (!machineGun) return;
    defaultGun.assign(1, machineGun);
    if (!attackables.empty()) SelectGun();
}

void PlayerGunSelector::OnStart() {
    // Collected in an earlier game: the flag was saved when it was.
    if (HasMachineGun()) defaultGun.assign(1, machineGun);
    if (AttackableDetector* detector = attackableDetector.Get())
        ListenUntilDestroyed(detector->AttackableChangedEvent,
                             DetectionHandler::Bind(this, &GunSelector::OnAttackableDetection));
}

void PlayerGunSelector::Describe(Schema<PlayerGunSelector>& s) {
    s.Base<GunSelector>()
        .Field("attackableDetector", &PlayerGunSelector::attackableDetector)
        .Field("machineGun", &PlayerGunSelector::machineGun);
}

}  // namespace holdout
