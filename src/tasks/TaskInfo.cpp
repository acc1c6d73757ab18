/*
 * Keeps a task's done flag and action count in the preferences store rather than in the object,
 * under keys built from keyPrefix and the task's own key. Reports of work go through OnDoneAction,
 * which adds them to the stored count and passes the new total to listeners.
 */
#include "tasks/TaskInfo.h"

#include "core/Prefs.h"
#include "platform/render/Sprite.h"

namespace holdout {

std::string TaskInfo::DoneKey() const {
    return Prefs::Key(keyPrefix, key);
}

std::string TaskInfo::CountKey() const {
    return Prefs::Key(keyPrefix, key, "ActionDoneCount");
}

bool TaskInfo::IsTaskDone() const {
    return Prefs::GetBool(DoneKey(), false);
}

void TaskInfo::SetIsTaskDone(bool done) const {
    Prefs::SetBool(DoneKey(), done);
}

int TaskInfo::AllActionsDoneCount() const {
    return Prefs::GetInt(CountKey(), 0);
}

void TaskInfo::SetAllActionsDoneCount(int count) const {
    Prefs::SetInt(CountKey(), count);
}

void TaskInfo::OnDoneAction(int actionsCount) {
    const int count = AllActionsDoneCount() + actionsCount;
    // Saved before the event, so a listener that reads AllActionsDoneCount() sees the total it was
    // handed: 4 stored and 3 reported give 7 in both.
    SetAllActionsDoneCount(count);
    if (TaskActionDoneEvent.HasSubscribers()) TaskActionDoneEvent.Invoke(this, count);
}

void TaskInfo::ClearEvents() {
    TaskInitializedEvent.Clear();
    StartTaskEvent.Clear();
    TaskActionDoneEvent.Clear();
    TaskFinishedEvent.Clear();
    IsReady = false;
}

void TaskInfo::Describe(Schema<TaskInfo>& s) {
    s.Custom("key",
             [](TaskInfo& t, const Json& value, LoadContext& ctx, const std::string& path) {
                 FieldCodec<std::string>::Read(t.key, value, ctx, path);
                 // Tasks without a key would all share the same two store entries.
                 if (t.key.empty()) ctx.Error(path, "a task needs a non-empty key");
             })
        .Field("taskInfoText", &TaskInfo::taskInfoText)
        .Field("allActionsCount", &TaskInfo::allActionsCount, 1, 1000000)
        .Field("actionStepIcon", &TaskInfo::actionStepIcon)
        .Field("actionRewardAmount", &TaskInfo::actionRewardAmount, 0, 1000000)
        .Field("autoPlayStep", &TaskInfo::autoPlayStep);
}

}  // namespace holdout
