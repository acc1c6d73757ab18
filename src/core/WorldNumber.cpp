/*
 * Keeps the number in Prefs, falling back to defaultValue when none is stored.
 */
#include "core/WorldNumber.h"

#include "core/Prefs.h"

namespace holdout {

int WorldNumber::LoadValue() {
    return Prefs::GetInt(PrefsKey(), defaultValue);
}

void WorldNumber::SaveValue() {
    Prefs::SetInt(PrefsKey(), value());
}

}  // namespace holdout
