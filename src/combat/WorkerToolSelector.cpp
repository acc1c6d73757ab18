/*
 * Connects the authored detector to the inherited detection handler at start, so the worker's tool
 * follows the first damageable target in the list; without a detector nothing is subscribed.
 */
#include "combat/WorkerToolSelector.h"

#include "combat/DamagableDetector.h"

namespace holdout {

namespace {
using DetectionHandler = Delegate<void(IDamagable*, bool)>;
}  // namespace

void WorkerToolSelector::OnStart() {
    if (DamagableDetector* detector = damagableDetector.Get())
        ListenUntilDestroyed(detector->DamagableChangedEvent,
                             DetectionHandler::Bind(this, &ToolSelector::OnDamagableDetection));
}

void WorkerToolSelector::Describe(Schema<WorkerToolSelector>& s) {
    s.Base<ToolSelector>().Field("damagableDetector", &WorkerToolSelector::damagableDetector);
}

}  // namespace holdout
