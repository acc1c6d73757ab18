// Two labels over a factory: its stock in bundles against its capacity ("3 / 20"), and the
// number of products waiting.
#pragma once

#include "economy/Factory.h"

namespace holdout {

class TextLabel3D;

class FactoryDataDisplayer : public Component {
public:
    Ref<Factory> factory;
    Ref<TextLabel3D> factoryCapacityDiplayer;
    Ref<TextLabel3D> factoryProductDiplayer;

    void OnStart() override;
    void OnMaterialsUpdated(int count, bool isDefault);
    void OnProductUpdated(int count);

    static void Describe(Schema<FactoryDataDisplayer>& s);
};

}  // namespace holdout
