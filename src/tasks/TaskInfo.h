// One game task: an objective of a number of actions with a cash reward. Its progress and whether
// it is done live in the preferences store ("GameTask" + key, "GameTask" + key + "ActionDoneCount").
#pragma once

#include <string>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"

namespace holdout {

class Sprite;
class TaskInfo;

class TaskInfo : public Asset {
public:
    static constexpr const char* keyPrefix = "GameTask";

    /// Identifies the task in the store; never empty once loaded.
    std::string key;
    std::string taskInfoText;
    /// Actions needed to finish; positive once loaded.
    int allActionsCount = 1;
    /// May be null.
    Sprite* actionStepIcon = nullptr;
    /// Cash paid when the reward is accepted; never negative once loaded.
    int actionRewardAmount = 0;
    /// The step starts as soon as the task becomes current.
    bool autoPlayStep = true;
    /// Run time: true while the task is the current one.
    bool IsReady = false;

    /// Raised when the task becomes current.
    Action<> TaskInitializedEvent;
    /// Raising it starts the task's step.
    Action<TaskInfo*> StartTaskEvent;
    /// (task, new done count) after each report of actions.
    Action<TaskInfo*, int> TaskActionDoneEvent;
    /// Raised when the task stops being current.
    Action<> TaskFinishedEvent;

    /// Read from the store on every access.
    bool IsTaskDone() const;
    void SetIsTaskDone(bool done) const;
    int AllActionsDoneCount() const;
    void SetAllActionsDoneCount(int count) const;
    const std::string& TaskInfoText() const { return taskInfoText; }
    int AllActionsCount() const { return allActionsCount; }
    Sprite* ActionStepIcon() const { return actionStepIcon; }
    int ActionRewardAmount() const { return actionRewardAmount; }
    bool AutoPlayStep() const { return autoPlayStep; }

    /// Adds `actionsCount` to the stored done count (no clamping), then raises TaskActionDoneEvent.
    void OnDoneAction(int actionsCount);

    /// Drops every listener; scenes end, the asset stays.
    void ClearEvents();

    static void Describe(Schema<TaskInfo>& s);

private:
    std::string DoneKey() const;
    std::string CountKey() const;
};

}  // namespace holdout
