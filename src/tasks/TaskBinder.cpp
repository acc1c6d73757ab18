#include "tasks/TaskBinder.h"

#include <algorithm>

#include "core/ComponentExtensions.h"

namespace holdout {

void TaskBinder::OnTaskActionDone(int amount) {
    TaskInfo* task = taskInfo;
    if (!task || !task->IsReady || amount <= 0) return;
    // Completion is the count landing exactly on the required one, so a big report is cut to fit.
    const int remaining = task->AllActionsCount() - task->AllActionsDoneCount();
    if (remaining <= 0) return;
    task->OnDoneAction(std::min(amount, remaining));
}

void TaskBinder::OnTaskInitilazed() {
    // The task's step starts right after it becomes current; what already happened counts from
    // the next frame on, once the panel shows the task.
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &TaskBinder::CatchUp));
}

void TaskBinder::CatchUp() {
    TaskInfo* task = taskInfo;
    if (!task || !task->IsReady) return;
    const int missing = AlreadyDone() - task->AllActionsDoneCount();
    if (missing > 0) OnTaskActionDone(missing);
}

}  // namespace holdout
