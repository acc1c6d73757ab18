/*
 * Activates the product station's node once the level reaches unlockLevel, checking at start and
 * again on each level event.
 */
#include "economy/FactoryProductStation.h"

#include "core/LevelNumber.h"

namespace holdout {

void FactoryProductStation::OnStart() {
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &FactoryProductStation::OnLevelUp)));
    OnLevelUp(LevelNumber::Value());
}

void FactoryProductStation::OnLevelUp(int level) {
    GetNode()->SetActive(level >= unlockLevel);
    // Hidden whatever the level, so opening the station does not bring the visuals up.
    if (Node* v = visuals.Get()) v->SetActive(false);
}

void FactoryProductStation::Describe(Schema<FactoryProductStation>& s) {
    s.Base<Station_Base<Factory>>()
        .Field("unlockLevel", &FactoryProductStation::unlockLevel)
        .Field("visuals", &FactoryProductStation::visuals);
}

}  // namespace holdout
