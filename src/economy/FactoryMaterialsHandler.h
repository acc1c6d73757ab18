// Shows a factory's stock as a grid of item graphics, one per bundle: each supplied bundle flies
// in from the supplier, each consumed bundle leaves the top of the pile.
#pragma once

#include "economy/Factory.h"
#include "feedback/SplashData.h"
#include "inventory/StackLayout.h"

namespace holdout {

class FactoryMaterialsHandler : public Component {
public:
    Ref<Factory> factory;
    Ref<StackLayoutHandler> materialsGrid;
    Ref<SplashData3D> stackPositionSplashData;
    Ref<SplashData3D> stackRotationSplashData;
    Ref<SplashData3D> stackScaleSplashData;
    /// Bundles shown.
    int lastMaterialsCount = 0;

    void OnStart() override;
    void OnMaterialsUpdated(int count, bool isDefault);
    /// Places `bundles` graphics on the grid at once.
    void AddDefaultMaterials(int bundles);
    /// Flies one bundle graphic from the supplier into the next slot.
    void SendSplash();

    static void Describe(Schema<FactoryMaterialsHandler>& s);
};

}  // namespace holdout
