#include "core/PlayerResourceCount.h"

#include <algorithm>

#include "core/PlayerMaxCapacity.h"
#include "core/Prefs.h"

namespace holdout {

bool PlayerResourceCount::IsResourceFull() {
    return Value() >= PlayerMaxCapacity::Value();
}

int PlayerResourceCount::LoadValue() {
    // A count of carried items is never negative; a stored one that is was damaged.
    return std::max(0, Prefs::GetInt(PrefsKey(), defaultValue));
}

void PlayerResourceCount::SaveValue() {
    Prefs::SetInt(PrefsKey(), value());
    if (IsResourceFull() && OnResourceGetFull.HasSubscribers()) OnResourceGetFull.Invoke();
}

void PlayerResourceCount::ClearEvents() {
    SimpleGameResource::ClearEvents();
    OnResourceGetFull.Clear();
}

}  // namespace holdout
