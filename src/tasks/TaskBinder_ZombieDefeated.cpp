#include "tasks/TaskBinder_ZombieDefeated.h"

#include "zombies/Zombie.h"

namespace holdout {

void TaskBinder_ZombieDefeated::Update() {
    // Spawners make and reuse zombies all the time: while the task is current, every living one
    // of theirs is listened to (once; a zombie drops its listeners when it is reused).
    if (!taskInfo || !taskInfo->IsReady) return;
    const auto handler = Delegate<void(Zombie*)>::Bind(this, &TaskBinder_ZombieDefeated::OnZombieDeath);
    for (const Ref<AttackablesSpawner>& s : spawners)
        if (AttackablesSpawner* spawner = s.Get())
            for (const Ref<Zombie>& z : spawner->allZombies)
                if (Zombie* zombie = z.Get();
                    zombie && zombie->IsAlive && !zombie->DeathEvent.Contains(handler))
                    zombie->DeathEvent.Add(handler);
}

void TaskBinder_ZombieDefeated::OnZombieDeath(Zombie* zombie) {
    // By identity: each zombie is let go of as it dies, while the binder lives on.
    if (zombie)
        zombie->DeathEvent.Remove(
            Delegate<void(Zombie*)>::Bind(this, &TaskBinder_ZombieDefeated::OnZombieDeath));
    OnTaskActionDone(1);
}

void TaskBinder_ZombieDefeated::Describe(Schema<TaskBinder_ZombieDefeated>& s) {
    s.Base<TaskBinder>().Field("spawners", &TaskBinder_ZombieDefeated::spawners);
}

}  // namespace holdout
