/*
 * Adds level listening to the item-priced unlocker. CheckLevel is virtual, so the binding through
 * Unlocker_Platform still reaches an override; both calls must bind alike.
 */
#include "world/Unlocker_Bridge.h"

#include "core/LevelNumber.h"

namespace holdout {

void Unlocker_Bridge::OnStart() {
    Unlocker_Platform::OnStart();
    LevelNumber::Register(Delegate<void(int)>::Bind(this, &Unlocker_Platform::CheckLevel));
    listening_ = true;
}

void Unlocker_Bridge::OnDestroy() {
    if (listening_) LevelNumber::UnRegister(Delegate<void(int)>::Bind(this, &Unlocker_Platform::CheckLevel));
    Unlocker_Platform::OnDestroy();
}

}  // namespace holdout
