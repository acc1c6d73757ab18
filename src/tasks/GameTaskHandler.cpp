#include "tasks/GameTaskHandler.h"

#include <algorithm>

#include "core/ComponentExtensions.h"
#include "core/Prefs.h"

namespace holdout {

namespace {
constexpr const char* kAutoTaskIndexKey = "GameTaskIndex";
}

int GameTaskHandler::AllActionsCount() const {
    return currentTask_ ? currentTask_->AllActionsCount() : 0;
}

int GameTaskHandler::AllActionsDoneCount() const {
    return currentTask_ ? currentTask_->AllActionsDoneCount() : 0;
}

int GameTaskHandler::CurrentAutoTaskIndex() const {
    return Prefs::GetInt(Prefs::WorldKey(kAutoTaskIndexKey, worldNumber), 0);
}

void GameTaskHandler::SetCurrentAutoTaskIndex(int index) const {
    Prefs::SetInt(Prefs::WorldKey(kAutoTaskIndexKey, worldNumber), index);
}

void GameTaskHandler::OnCreate() {
    Instance = Ref<GameTaskHandler>(this);
    // The tasks are shared assets: a task current in an earlier scene is not current in this one.
    for (TaskInfo* task : autoGameTasks)
        if (task && !task->IsTaskDone()) task->IsReady = false;
}

void GameTaskHandler::OnStart() {
    waitForSeconds = WaitForSeconds(kRewardTimeOut);
    StartRoutine(StartAfterTwoFrames());
}

Routine GameTaskHandler::StartAfterTwoFrames() {
    // Every panel, rewarder and binder has subscribed by then, whatever the start order.
    co_await NextFrame();
    co_await NextFrame();
    SetStepData();
}

void GameTaskHandler::OnDestroy() {
    if (Instance.Unchecked() == this) Instance.Reset();
    OnRewardEvent.Clear();
    // The task outlives the scene; it must not keep calling into a handler that is gone.
    if (TaskInfo* task = currentTask_) {
        Unsubscribe(task);
        task->IsReady = false;
    }
}

bool GameTaskHandler::IsAutoTask(const TaskInfo* task) const {
    return std::find(autoGameTasks.begin(), autoGameTasks.end(), task) != autoGameTasks.end();
}

bool GameTaskHandler::AnythingLeft() const {
    return !forceTasks.empty() || CurrentAutoTaskIndex() < static_cast<int>(autoGameTasks.size());
}

// By identity: the handler follows one task at a time and lets go of it when the task is emptied
// or chosen again, long before the handler goes.
void GameTaskHandler::Subscribe(TaskInfo* task) {
    task->StartTaskEvent.Add(Delegate<void(TaskInfo*)>::Bind(this, &GameTaskHandler::StartTaskStep));
    task->TaskActionDoneEvent.Add(Delegate<void(TaskInfo*, int)>::Bind(this, &GameTaskHandler::OnTaskAction));
}

void GameTaskHandler::Unsubscribe(TaskInfo* task) {
    task->StartTaskEvent.Remove(Delegate<void(TaskInfo*)>::Bind(this, &GameTaskHandler::StartTaskStep));
    task->TaskActionDoneEvent.Remove(
        Delegate<void(TaskInfo*, int)>::Bind(this, &GameTaskHandler::OnTaskAction));
}

void GameTaskHandler::SetStepData() {
    TaskInfo* task = nullptr;
    if (!forceTasks.empty()) {
        task = forceTasks.front();
        forceTasks.pop_front();
    } else {
        for (TaskInfo* t : autoGameTasks)
            if (t && !t->IsTaskDone()) {
                task = t;
                break;
            }
    }
    if (!task) return;
    currentTask_ = task;
    task->IsReady = true;
    // A task chosen twice (a forced task that is also next in the list) is subscribed once.
    Unsubscribe(task);
    Subscribe(task);
    if (task->TaskInitializedEvent.HasSubscribers()) task->TaskInitializedEvent.Invoke();
    if (task->AutoPlayStep()) StartTaskStep(task);
}

void GameTaskHandler::StartTaskStep(TaskInfo* task) {
    if (!task) return;
    if (OnTaskChanged.HasSubscribers()) OnTaskChanged.Invoke(task);
    // A task whose last action was saved but that never completed (the game quit in between)
    // completes now.
    const int done = task->AllActionsDoneCount();
    if (done == task->AllActionsCount()) OnTaskAction(task, done);
}

void GameTaskHandler::OnTaskAction(TaskInfo* task, int actionsDoneCount) {
    if (OnTaskActionEvent.HasSubscribers()) OnTaskActionEvent.Invoke(actionsDoneCount);
    if (!currentTask_ || actionsDoneCount != currentTask_->AllActionsCount()) return;
    // A task completes once, however many reports land on its last count.
    if (!task || task->IsTaskDone()) return;
    task->SetIsTaskDone(true);
    EmptyTask(task);
    if (IsAutoTask(task)) SetCurrentAutoTaskIndex(CurrentAutoTaskIndex() + 1);
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &GameTaskHandler::OnRewared),
                                kRewardOfferDelay);
}

void GameTaskHandler::EmptyTask(TaskInfo* task) {
    if (!task) return;
    Unsubscribe(task);
    if (task->TaskFinishedEvent.HasSubscribers()) task->TaskFinishedEvent.Invoke();
    task->IsReady = false;
}

void GameTaskHandler::OnRewared() {
    rewardOffered_ = true;
    if (OnRewardEvent.HasSubscribers()) OnRewardEvent.Invoke();
    rewardTimeOutRoutine.Stop();
    rewardTimeOutRoutine = StartRoutine(CheckForRewardAcceptence());
}

Routine GameTaskHandler::CheckForRewardAcceptence() {
    co_await waitForSeconds;
    rewardOffered_ = false;
    if (AnythingLeft() && currentTask_ && currentTask_->IsTaskDone()) SetStepData();
    if (OnRewardTimedOut.HasSubscribers()) OnRewardTimedOut.Invoke();
}

void GameTaskHandler::OnRewarded() {
    // One offer pays once: a second tap, or a tap after the offer expired, pays nothing.
    if (!rewardOffered_) return;
    rewardOffered_ = false;
    const int amount = currentTask_ ? currentTask_->ActionRewardAmount() : 0;
    if (OnRewardedEvent.HasSubscribers()) OnRewardedEvent.Invoke(amount);
    rewardTimeOutRoutine.Stop();
    if (!AnythingLeft()) return;
    if (currentTask_ && currentTask_->IsTaskDone()) SetStepData();
}

void GameTaskHandler::AddForceTask(TaskInfo* task, bool forceSet) {
    if (!task || task->IsTaskDone() || task->IsReady) return;
    if (std::find(forceTasks.begin(), forceTasks.end(), task) != forceTasks.end()) return;
    forceTasks.push_back(task);
    if (!forceSet) return;
    if (currentTask_ && !currentTask_->IsTaskDone()) EmptyTask(currentTask_);
    SetStepData();
}

void GameTaskHandler::Describe(Schema<GameTaskHandler>& s) {
    s.Field("autoGameTasks", &GameTaskHandler::autoGameTasks).Field("worldNumber", &GameTaskHandler::worldNumber);
}

}  // namespace holdout
