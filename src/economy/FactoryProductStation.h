// The spot where visitors take a factory's products. It is there from its unlock level on.
#pragma once

#include "economy/Factory.h"
#include "economy/Station_Base.h"

namespace holdout {

class FactoryProductStation : public Station_Base<Factory> {
public:
    int unlockLevel = 0;
    Ref<Node> visuals;

    Factory* Value() const override { return _value.Get(); }

    void OnStart() override;
    void OnLevelUp(int level);

    static void Describe(Schema<FactoryProductStation>& s);
};

}  // namespace holdout
