#include "combat/SpecialItems_MachineGun.h"

#include "core/SpawnMachineGunCondition.h"

namespace holdout {

bool SpecialItems_MachineGun::CanSpawn() const {
    return SpawnMachineGunCondition::Value();
}

void SpecialItems_MachineGun::SetCanSpawn(bool value) {
    SpawnMachineGunCondition::SetValue(value);
}

}  // namespace holdout
