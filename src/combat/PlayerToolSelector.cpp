#include "combat/PlayerToolSelector.h"

#include "combat/DamagableDetector.h"

namespace holdout {

namespace {
using DetectionHandler = Delegate<void(IDamagable*, bool)>;
}  // namespace

void PlayerToolSelector::OnStart() {
    if (DamagableDetector* detector = damagableDetector.Get())
        detector->DamagableChangedEvent.Add(
            DetectionHandler::Bind(this, &ToolSelector::OnDamagableDetection));
}

void PlayerToolSelector::OnDestroy() {
    if (DamagableDetector* detector = damagableDetector.Get())
        detector->DamagableChangedEvent.Remove(
            DetectionHandler::Bind(this, &ToolSelector::OnDamagableDetection));
}

void PlayerToolSelector::Describe(Schema<PlayerToolSelector>& s) {
    s.Base<ToolSelector>().Field("damagableDetector", &PlayerToolSelector::damagableDetector);
}

}  // namespace holdout
