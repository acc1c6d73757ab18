/*
 * Listens to the shelter's collect event and reports one action for each hand-over that brought
 * something.
 */
#include "tasks/TaskBinder_ShelterFed.h"

namespace holdout {

void TaskBinder_ShelterFed::OnStart() {
    TaskBinder::OnStart();
    if (ShelterResourceDemander* d = demander.Get())
        ListenUntilDestroyed(d->CollectEvent, Delegate<void(std::string, int)>::Bind(
                                                  this, &TaskBinder_ShelterFed::OnCollected));
}

void TaskBinder_ShelterFed::OnCollected(std::string /*item*/, int amount) {
    // The amount only has to be positive: handing over 5 of an item is still one action.
    if (amount > 0) OnTaskActionDone(1);
}

void TaskBinder_ShelterFed::Describe(Schema<TaskBinder_ShelterFed>& s) {
    s.Base<TaskBinder>().Field("demander", &TaskBinder_ShelterFed::demander);
}

}  // namespace holdout
