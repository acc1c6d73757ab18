/*
 * Turns each survivor-saved event into one reported action; the inherited OnTaskActionDone drops
 * it while the task is not current or needs no more.
 */
#include "tasks/TaskBinder_SurvivorSaved.h"

#include "core/SurvivorSavedEvent.h"

namespace holdout {

void TaskBinder_SurvivorSaved::OnStart() {
    TaskBinder::OnStart();
    KeepUntilDestroyed(SurvivorSavedEvent::Subscribe(
        Delegate<void(SurvivorPlace*, Node*)>::Bind(this, &TaskBinder_SurvivorSaved::OnSurvivorSaved)));
}

void TaskBinder_SurvivorSaved::OnSurvivorSaved(SurvivorPlace* /*place*/, Node* /*workplace*/) {
    OnTaskActionDone(1);
}

}  // namespace holdout
