#include "tasks/GameTaskHelper.h"

namespace holdout {

void GameTaskHelper::OnStart() {
    TaskInfo* task = taskInfo;
    if (!task || task->IsTaskDone()) return;
    // The task outlives the scene: the registrations end with this component.
    ListenUntilDestroyed(task->TaskInitializedEvent,
                         Delegate<void()>::Bind(this, &GameTaskHelper::OnTaskInitilazed));
    ListenUntilDestroyed(task->TaskFinishedEvent,
                         Delegate<void()>::Bind(this, &GameTaskHelper::OnTaskFinished));
}

void GameTaskHelper::Describe(Schema<GameTaskHelper>& s) {
    s.Field("taskInfo", &GameTaskHelper::taskInfo);
}

}  // namespace holdout
