/*
 * Subscribes the inherited detection handler to the authored detector at start, so its reports
 * drive the target list and tool choice in ToolSelector; without a detector nothing is subscribed.
 */
#include "combat/PlayerToolSelector.h"

#include "combat/DamagableDetector.h"

namespace holdout {

namespace {
using DetectionHandler = Delegate<void(IDamagable*, bool)>;
}  // namespace

void PlayerToolSelector::OnStart() {
    if (DamagableDetector* detector = damagableDetector.Get())
        ListenUntilDestroyed(detector->DamagableChangedEvent,
                             DetectionHandler::Bind(this, &ToolSelector::OnDamagableDetection));
}

void PlayerToolSelector::Describe(Schema<PlayerToolSelector>& s) {
    s.Base<ToolSelector>().Field("damagableDetector", &PlayerToolSelector::damagableDetector);
}

}  // namespace holdout
