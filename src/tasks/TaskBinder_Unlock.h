// Counts the unlock of one unlock area: a platform, a bridge, a factory or a survivor place.
#pragma once

#include "platform/scene/Ref.h"
#include "tasks/TaskBinder.h"
#include "world/Unlocker_Base.h"

namespace holdout {

class TaskBinder_Unlock : public TaskBinder {
public:
    Ref<Unlocker_Base> unlocker;

    void OnStart() override;

    static void Describe(Schema<TaskBinder_Unlock>& s);

protected:
    /// An area opened before the task became current counts at once.
    int AlreadyDone() const override;

private:
    void OnUnlocked();
};

}  // namespace holdout
