/*
 * Starts as an Unlocker_Platform does, then runs CheckLevel at every level change until it is
 * destroyed.
 */
#include "world/Unlocker_Bridge.h"

#include "core/LevelNumber.h"

namespace holdout {

void Unlocker_Bridge::OnStart() {
    Unlocker_Platform::OnStart();
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &Unlocker_Platform::CheckLevel)));
}

}  // namespace holdout
