// Counts the zombies of the listed spawners that die while the task is current.
#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "tasks/TaskBinder.h"
#include "zombies/AttackablesSpawner.h"

namespace holdout {

class Zombie;

class TaskBinder_ZombieDefeated : public TaskBinder {
public:
    std::vector<Ref<AttackablesSpawner>> spawners;

    void Update() override;

    static void Describe(Schema<TaskBinder_ZombieDefeated>& s);

private:
    void OnZombieDeath(Zombie* zombie);
};

}  // namespace holdout
