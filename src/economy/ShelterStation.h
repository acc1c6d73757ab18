// The spot by the shelter's door where the player hands over what the shelter asks for.
#pragma once

#include "economy/ShelterResourceDemander.h"
#include "economy/Station_Base.h"

namespace holdout {

class ShelterStation : public Station_Base<ShelterResourceDemander> {
public:
    ShelterResourceDemander* Value() const override { return _value.Get(); }

    static void Describe(Schema<ShelterStation>& s) { s.Base<Station_Base<ShelterResourceDemander>>(); }
};

}  // namespace holdout
