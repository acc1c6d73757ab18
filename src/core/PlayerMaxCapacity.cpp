/*
 * Keeps the capacity in the preferences store, using defaultValue when nothing is stored.
 */
#include "core/PlayerMaxCapacity.h"

#include "core/Prefs.h"

namespace holdout {

int PlayerMaxCapacity::LoadValue() {
    return Prefs::GetInt(PrefsKey(), defaultValue);
}

void PlayerMaxCapacity::SaveValue() {
    Prefs::SetInt(PrefsKey(), value());
}

}  // namespace holdout
