/*
 * Loads and saves the speed as a float, falling back to defaultValue.
 */
#include "core/PlayerSpeed.h"

#include "core/Prefs.h"

namespace holdout {

float PlayerSpeed::LoadValue() {
    return Prefs::GetFloat(PrefsKey(), defaultValue);
}

void PlayerSpeed::SaveValue() {
    Prefs::SetFloat(PrefsKey(), value());
}

}  // namespace holdout
