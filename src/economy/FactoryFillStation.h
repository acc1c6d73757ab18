// The spot where visitors hand material to a factory. It shows itself from its unlock level on,
// and lights its effect while the factory is empty.
#pragma once

#include "economy/Factory.h"
#include "economy/StationVisual_Standard.h"
#include "economy/Station_Base.h"

namespace holdout {

class FactoryFillStation : public Station_Base<Factory> {
public:
    int unlockLevel = 0;
    Ref<StationVisual_Standard> visuals;

    Factory* Value() const override { return _value.Get(); }

    void OnStart() override;

    void OnLevelUp(int level);
    void OnMaterialsUpdated(int count, bool isDefault);

    static void Describe(Schema<FactoryFillStation>& s);
};

}  // namespace holdout
