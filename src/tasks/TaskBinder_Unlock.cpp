/*
 * Reports one action when the chosen area unlocks, or on catch-up if it is open already.
 */
#include "tasks/TaskBinder_Unlock.h"

namespace holdout {

void TaskBinder_Unlock::OnStart() {
    TaskBinder::OnStart();
    if (Unlocker_Base* u = unlocker.Get())
        ListenUntilDestroyed(u->onUnlockedEvent,
                             Delegate<void()>::Bind(this, &TaskBinder_Unlock::OnUnlocked));
}

void TaskBinder_Unlock::OnUnlocked() {
    OnTaskActionDone(1);
}

int TaskBinder_Unlock::AlreadyDone() const {
    const Unlocker_Base* u = unlocker.Get();
    // Catch-up subtracts the saved count, so an unlock already counted gives 1 - 1 = 0 and isn't
    // reported twice.
    return u && u->Data().IsUnlocked() ? 1 : 0;
}

void TaskBinder_Unlock::Describe(Schema<TaskBinder_Unlock>& s) {
    s.Base<TaskBinder>().Field("unlocker", &TaskBinder_Unlock::unlocker);
}

}  // namespace holdout
