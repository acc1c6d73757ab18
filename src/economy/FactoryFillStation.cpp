/*
 * Opens the fill station once the level reaches unlockLevel and switches its visual's effect on
 * while the factory has no stock, applying the current state at start and then following level and
 * stock events.
 */
#include "economy/FactoryFillStation.h"

#include "core/LevelNumber.h"

namespace holdout {

void FactoryFillStation::OnStart() {
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &FactoryFillStation::OnLevelUp)));
    // Applied directly so that a station loaded at a level already reached does not wait for the
    // next change.
    OnLevelUp(LevelNumber::Value());
    if (Factory* f = Value()) {
        ListenUntilDestroyed(f->MaterialsUpdatedEvent,
                             Delegate<void(int, bool)>::Bind(this, &FactoryFillStation::OnMaterialsUpdated));
        OnMaterialsUpdated(f->ItemsCount(), false);
    }
}

void FactoryFillStation::OnLevelUp(int level) {
    const bool open = level >= unlockLevel;
    GetNode()->SetActive(open);
    if (StationVisual_Standard* v = visuals.Get()) v->GetNode()->SetActive(open);
}

void FactoryFillStation::OnMaterialsUpdated(int, bool) {
    StationVisual_Standard* v = visuals.Get();
    Factory* f = Value();
    if (!v || !f) return;
    // Only a stock of exactly zero lights the effect; a leftover smaller than a bundle turns it
    // off.
    if (Node* effect = v->ActiveEffect()) effect->SetActive(f->ItemsCount() == 0);
}

void FactoryFillStation::Describe(Schema<FactoryFillStation>& s) {
    s.Base<Station_Base<Factory>>()
        .Field("unlockLevel", &FactoryFillStation::unlockLevel)
        .Field("visuals", &FactoryFillStation::visuals);
}

}  // namespace holdout
