// The base of scene objects that react to one task: they hear when it becomes current and when it
// stops being current (done, or pushed aside by a forced task).
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "tasks/TaskInfo.h"

namespace holdout {

class GameTaskHelper : public Component {
public:
    TaskInfo* taskInfo = nullptr;

    /// Listens to the task's initialised and finished notifications, unless it is done already.
    void OnStart() override;
    virtual void OnTaskInitilazed() = 0;
    virtual void OnTaskActionDone(int amount) = 0;
    virtual void OnTaskFinished() = 0;

    static void Describe(Schema<GameTaskHelper>& s);
};

}  // namespace holdout
