/*
 * Turns changes in a factory's waiting count into task actions by comparing each count with the
 * last one heard.
 */
#include "tasks/TaskBinder_FactoryProduct.h"

namespace holdout {

void TaskBinder_FactoryProduct::OnStart() {
    TaskBinder::OnStart();
    Factory* f = factory.Get();
    if (!f) return;
    // Products already on the pile are the baseline and don't count.
    lastWaiting_ = f->proccessedCount;
    ListenUntilDestroyed(f->ProductUpdatedEvent,
                         Delegate<void(int)>::Bind(this, &TaskBinder_FactoryProduct::OnProductUpdated));
}

void TaskBinder_FactoryProduct::OnProductUpdated(int waiting) {
    // From 2 to 5 reports 3; a fall to 1 reports nothing but lowers the baseline, so 2 counts
    // again.
    const int made = waiting - lastWaiting_;
    lastWaiting_ = waiting;
    if (made > 0) OnTaskActionDone(made);
}

void TaskBinder_FactoryProduct::Describe(Schema<TaskBinder_FactoryProduct>& s) {
    s.Base<TaskBinder>().Field("factory", &TaskBinder_FactoryProduct::factory);
}

}  // namespace holdout
