// The scene's task keeper: chooses the current task (forced tasks first, then the first automatic
// task not yet done), counts its actions, declares it done, offers its reward and moves on when
// the reward is accepted or the offer times out.
#pragma once

#include <deque>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "tasks/TaskInfo.h"

namespace holdout {

class GameTaskHandler : public Component {
public:
    /// Set on creation, cleared when destroyed; tests false when there is none.
    static inline Ref<GameTaskHandler> Instance;

    /// Seconds an offered reward waits for the tap.
    static constexpr float kRewardTimeOut = 5.f;
    /// Seconds from a task's completion to its reward offer.
    static constexpr float kRewardOfferDelay = 0.5f;

    /// The automatic tasks in play order.
    std::vector<TaskInfo*> autoGameTasks;
    /// The world whose tasks these are: the count of those done is stored under "GameTaskIndex",
    /// with the number appended from world 2 on.
    int worldNumber = 1;
    WaitForSeconds waitForSeconds;
    RoutineHandle rewardTimeOutRoutine;
    /// Tasks pushed ahead of the list, in the order they were pushed.
    std::deque<TaskInfo*> forceTasks;

    /// (the task whose step starts)
    Action<TaskInfo*> OnTaskChanged;
    /// (the current task's new done count)
    Action<int> OnTaskActionEvent;
    Action<> OnRewardEvent;
    /// (the reward amount) once the player accepted it.
    Action<int> OnRewardedEvent;
    Action<> OnRewardTimedOut;

    /// Null until the first choice.
    TaskInfo* CurrentTaskInfo() const { return currentTask_; }
    void SetCurrentTaskInfo(TaskInfo* task) { currentTask_ = task; }
    /// Of the current task; 0 without one.
    int AllActionsCount() const;
    int AllActionsDoneCount() const;
    /// Automatic tasks completed so far (stored under "GameTaskIndex", world 2's "GameTaskIndex2").
    int CurrentAutoTaskIndex() const;
    void SetCurrentAutoTaskIndex(int index) const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Queues `task` ahead of the automatic list; with `forceSet` it becomes current at once (the
    /// task it replaces keeps its saved count). Done, queued or current tasks are left alone.
    void AddForceTask(TaskInfo* task, bool forceSet);
    /// Chooses the current task; without any left the current one stays.
    void SetStepData();
    void StartTaskStep(TaskInfo* task);
    void OnTaskAction(TaskInfo* task, int actionsDoneCount);
    void EmptyTask(TaskInfo* task);
    /// Offers the reward and starts the time-out.
    void OnRewared();
    /// The player accepted the reward (the panel's button).
    void OnRewarded();
    Routine CheckForRewardAcceptence();

    static void Describe(Schema<GameTaskHandler>& s);

private:
    Routine StartAfterTwoFrames();
    bool IsAutoTask(const TaskInfo* task) const;
    bool AnythingLeft() const;
    void Subscribe(TaskInfo* task);
    void Unsubscribe(TaskInfo* task);

    TaskInfo* currentTask_ = nullptr;
    bool rewardOffered_ = false;
};

}  // namespace holdout
