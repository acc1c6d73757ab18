/*
 * Loads and saves the flag through the bool calls, so it is stored as 1 or 0.
 */
#include "core/SpawnMachineGunCondition.h"

#include "core/Prefs.h"

namespace holdout {

bool SpawnMachineGunCondition::LoadValue() {
    return Prefs::GetBool(PrefsKey(), defaultValue);
}

void SpawnMachineGunCondition::SaveValue() {
    Prefs::SetBool(PrefsKey(), value());
}

}  // namespace holdout
