/*
 * Reports one action once the shelter's demand level reaches the wanted one, using the same test
 * for the live event and the catch-up.
 */
#include "tasks/TaskBinder_ShelterLevel.h"

namespace holdout {

void TaskBinder_ShelterLevel::OnStart() {
    TaskBinder::OnStart();
    if (ShelterResourceDemander* d = demander.Get())
        ListenUntilDestroyed(d->DemandProvidedEvent,
                             Delegate<void()>::Bind(this, &TaskBinder_ShelterLevel::OnLevelProvided));
}

int TaskBinder_ShelterLevel::AlreadyDone() const {
    const ShelterResourceDemander* d = demander.Get();
    return d && d->DemandLevel() >= level ? 1 : 0;
}

void TaskBinder_ShelterLevel::OnLevelProvided() {
    // With `level` 2, providing level 1 reports nothing; later levels pass too, but the base drops
    // reports beyond the required count.
    if (AlreadyDone() > 0) OnTaskActionDone(1);
}

void TaskBinder_ShelterLevel::Describe(Schema<TaskBinder_ShelterLevel>& s) {
    s.Base<TaskBinder>()
        .Field("demander", &TaskBinder_ShelterLevel::demander)
        .Field("level", &TaskBinder_ShelterLevel::level, 0, 1000);
}

}  // namespace holdout
