// Counts the hand-overs of items to the shelter (one per item kind per collect pass).
#pragma once

#include <string>

#include "economy/ShelterResourceDemander.h"
#include "platform/scene/Ref.h"
#include "tasks/TaskBinder.h"

namespace holdout {

class TaskBinder_ShelterFed : public TaskBinder {
public:
    Ref<ShelterResourceDemander> demander;

    void OnStart() override;

    static void Describe(Schema<TaskBinder_ShelterFed>& s);

private:
    void OnCollected(std::string item, int amount);
};

}  // namespace holdout
