/*
 * Checks the level again delayForShow after a change instead of at once, and ignores changes while
 * its node is inactive.
 */
#include "world/Unlocker_Factory.h"

#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"

namespace holdout {

void Unlocker_Factory::OnStart() {
    Unlocker_Platform::OnStart();
    LevelNumber::Register(Delegate<void(int)>::Bind(this, &Unlocker_Factory::OnLevelChanged));
    listening_ = true;
}

void Unlocker_Factory::OnDestroy() {
    if (listening_)
        LevelNumber::UnRegister(Delegate<void(int)>::Bind(this, &Unlocker_Factory::OnLevelChanged));
    Unlocker_Platform::OnDestroy();
}

void Unlocker_Factory::OnLevelChanged(int) {
    if (!GetNode()->ActiveInHierarchy()) return;
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Unlocker_Factory::CheckCurrentLevel),
                                delayForShow);
}

// Reads the level when the delay ends: after quick changes to 4 and 5, both pending checks may
// already see 5.
void Unlocker_Factory::CheckCurrentLevel() {
    CheckLevel(LevelNumber::Value());
}

}  // namespace holdout
