/*
 * Passes a matching animation key on as one Damage call; other keys and a missing worker or damage
 * state are ignored.
 */
#include "workers/WorkerAnimationEvent.h"

#include "workers/Worker.h"
#include "workers/WorkerState_Damage.h"

namespace holdout {

void WorkerAnimationEvent::Invoke(const std::string& eventKey) {
    if (eventKey != key) return;
    Worker* w = worker.Get();
    if (WorkerState_Damage* damage = w ? w->damageState.Get() : nullptr) damage->Damage();
}

}  // namespace holdout
