/*
 * Keeps the level in the preferences store, with defaultValue as the fallback.
 */
#include "core/LevelNumber.h"

#include "core/Prefs.h"

namespace holdout {

int LevelNumber::LoadValue() {
    return Prefs::GetInt(PrefsKey(), defaultValue);
}

void LevelNumber::SaveValue() {
    Prefs::SetInt(PrefsKey(), value());
}

}  // namespace holdout
