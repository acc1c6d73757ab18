/*
 * Ties a survivor's place to a level and to a storage that takes one worker. The level alone
 * decides whether it may be unlocked, while the rescue itself is refused once the storage has its
 * worker. Level-ups and the storage's PanEvent lead to the same camera shot, each after its own
 * checks.
 */
#include "workers/SurvivorPlace_Worker.h"

#include "core/LevelNumber.h"
#include "core/SurvivorSavedEvent.h"
#include "workers/WorkerResourceStorage.h"
#include "world/Unlocker_Survivor.h"

namespace holdout {

namespace {
constexpr float kFocusDelay = 1.f;
}

bool SurvivorPlace_Worker::StorageHasWorker() const {
    const WorkerResourceStorage* storage = tragetWorkShop.Get();
    return storage && storage->DoesHaveWorker();
}

bool SurvivorPlace_Worker::AllowedToBeUnlocked() const {
    return LevelNumber::Value() >= unlockLevel;
}

void SurvivorPlace_Worker::OnStart() {
    SurvivorPlace::OnStart();
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &SurvivorPlace_Worker::OnLvlUp)));
    if (WorkerResourceStorage* storage = tragetWorkShop.Get())
        ListenUntilDestroyed(storage->PanEvent,
                             Delegate<void()>::Bind(this, &SurvivorPlace_Worker::CheckForPan));
}

void SurvivorPlace_Worker::OnResquestStuffProvivded() {
    if (StorageHasWorker()) return;
    SurvivorPlace::OnResquestStuffProvivded();
    WorkerResourceStorage* storage = tragetWorkShop.Get();
    // A place without a storage counts as having no worker, so its rescue still goes through and
    // is announced with a null node.
    SurvivorSavedEvent::Invoke(this, storage ? storage->GetNode() : nullptr);
}

void SurvivorPlace_Worker::CheckForPan() {
    if (IsUnlocked() || StorageHasWorker()) return;
    FocusCamera(kFocusDelay);
}

void SurvivorPlace_Worker::OnLvlUp(int /*lvl*/) {
    if (IsUnlocked()) return;
    const Unlocker_Survivor* u = unlocker.Get();
    // The level compared here is the unlocker's own; AllowedToBeUnlocked reads this place's
    // unlockLevel.
    if (!u || LevelNumber::Value() < u->data.unlockLevel || StorageHasWorker()) return;
    FocusCamera(kFocusDelay);
}

}  // namespace holdout
