/*
 * Puts a delay between a level change and the check: OnLevelChanged only schedules
 * CheckCurrentLevel, which reads the level when it runs, so changes within the delay are checked
 * at the newest level.
 */
#include "world/Unlocker_Factory.h"

#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"

namespace holdout {

void Unlocker_Factory::OnStart() {
    Unlocker_Platform::OnStart();
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &Unlocker_Factory::OnLevelChanged)));
}

void Unlocker_Factory::OnLevelChanged(int) {
    if (!GetNode()->ActiveInHierarchy()) return;
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Unlocker_Factory::CheckCurrentLevel),
                                delayForShow);
}

void Unlocker_Factory::CheckCurrentLevel() {
    CheckLevel(LevelNumber::Value());
}

}  // namespace holdout
