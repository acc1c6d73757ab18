/*
 * Loads and saves the money as an integer under PrefsKey, with defaultValue as the fallback.
 */
#include "core/Cash.h"

#include "core/Prefs.h"

namespace holdout {

int Cash::LoadValue() {
    return Prefs::GetInt(PrefsKey(), defaultValue);
}

void Cash::SaveValue() {
    Prefs::SetInt(PrefsKey(), value());
}

}  // namespace holdout
