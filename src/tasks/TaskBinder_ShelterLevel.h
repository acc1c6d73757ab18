// Counts the shelter reaching a demand level (once, also when it was reached before the task).
#pragma once

#include "economy/ShelterResourceDemander.h"
#include "platform/scene/Ref.h"
#include "tasks/TaskBinder.h"

namespace holdout {

class TaskBinder_ShelterLevel : public TaskBinder {
public:
    Ref<ShelterResourceDemander> demander;
    /// The demand level to reach (0 is the shelter's first).
    int level = 1;

    void OnStart() override;

    static void Describe(Schema<TaskBinder_ShelterLevel>& s);

protected:
    int AlreadyDone() const override;

private:
    void OnLevelProvided();
};

}  // namespace holdout
