// Counts every survivor freed from its place.
#pragma once

#include "tasks/TaskBinder.h"

namespace holdout {

class Node;
class SurvivorPlace;

class TaskBinder_SurvivorSaved : public TaskBinder {
public:
    void OnStart() override;

    static void Describe(Schema<TaskBinder_SurvivorSaved>& s) { s.Base<TaskBinder>(); }

private:
    void OnSurvivorSaved(SurvivorPlace* place, Node* workplace);
};

}  // namespace holdout
