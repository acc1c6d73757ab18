#include "core/PlayerResourceCount.h"

#include "core/PlayerMaxCapacity.h"
#include "core/Prefs.h"

namespace holdout {

bool PlayerResourceCount::IsResourceFull() {
    return Value() >= PlayerMaxCapacity::Value();
}

int PlayerResourceCount::LoadValue() {
    return Prefs::GetInt(PrefsKey(), defaultValue);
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
