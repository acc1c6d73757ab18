// Shows a factory's waiting products as a grid: each finished product flies from the machine
// into the next slot; each product taken leaves the top of the pile and flies to the buyer,
// whose inventory is credited when it lands.
#pragma once

#include <vector>

#include "economy/Factory.h"
#include "feedback/ISplashLerper.h"
#include "feedback/SplashData.h"
#include "feedback/SplashObject3D.h"
#include "inventory/StackLayout.h"

namespace holdout {

class FactoryPrductsHandler : public Component {
public:
    Ref<Factory> factory;
    Ref<StackLayoutHandler> productsGrid;
    Ref<SplashData3D> stackPositionSplashData;
    Ref<SplashData3D> stackRotationSplashData;
    Ref<SplashData3D> stackScaleSplashData;
    Ref<SplashData3D> productBuyPositionSplashData;
    Ref<SplashData3D> productBuyRotationSplashData;
    Ref<SplashData3D> productBuyScaleSplashData;
    int lastProductsCount = 0;
    /// Product flights to the grid still under way.
    std::vector<Ref<SplashObject3D>> currentSplashes;

    void OnStart() override;
    void OnProductUpdated(int count);
    /// Flies a product graphic from the pile's top `from` to the buyer.
    void SendProductSplashToBuyer(Node* from);

    static void Describe(Schema<FactoryPrductsHandler>& s);

private:
    void SendSplash();
    void TakeFromTop();
    void OnBuyerSplashDone(ISplashLerper* lerper, ISplashObject* splashObject);
};

}  // namespace holdout
