// The base of the binders: small scene components that count a task's actions from the game's
// real events. The task system counts nothing by itself. A binder reports only while its task is
// the current one, never past the task's required count, and catches up when the task becomes
// current after the thing it counts has already happened (a platform opened in an older save).
#pragma once

#include "platform/authoring/Schema.h"
#include "tasks/GameTaskHelper.h"

namespace holdout {

class TaskBinder : public GameTaskHelper {
public:
    /// Reports `amount` actions on the task when it is current, clamped to what it still needs.
    void OnTaskActionDone(int amount) override;
    void OnTaskInitilazed() override;
    void OnTaskFinished() override {}

    static void Describe(Schema<TaskBinder>& s) { s.Base<GameTaskHelper>(); }

protected:
    /// Actions that already count when the task becomes current; 0 when nothing has happened.
    virtual int AlreadyDone() const { return 0; }

private:
    void CatchUp();
};

}  // namespace holdout
