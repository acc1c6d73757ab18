// A station whose target is a special item, and its activator. A special item is taken by walking
// into its own trigger, not through the station, so the activator has no behaviour.
#pragma once

#include "combat/SpecialItem.h"
#include "economy/Station_Base.h"

namespace holdout {

class SpecialItemStation : public Station_Base<SpecialItem> {
public:
    SpecialItem* Value() const override { return _value.Get(); }

    static void Describe(Schema<SpecialItemStation>& s) { s.Base<Station_Base<SpecialItem>>(); }
};

}  // namespace holdout
