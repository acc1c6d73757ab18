/*
 * Takes a demanded item from a seller's inventory and shows it flying to a target point.
 * TakeResources does the counting, removal and notification; FlyCollected and FlyItem only produce
 * the picture. The two sides are independent, so a flight that cannot be shown changes no amounts.
 */
#include "economy/ResourceDemander.h"

#include <memory>

#include "feedback/Splash3DLerpers.h"
#include "feedback/SplashData.h"
#include "feedback/SplashHandler.h"
#include "feedback/SplashObject3D.h"
#include "pickups/PickupGraphics.h"
#include "platform/math/MathUtil.h"
#include "services/VibrationManager.h"

namespace holdout {

// Rounds the demand times the multiplier and limits it to between 0 and amount, which must not be
// negative. A demand of 10 at multiplier 1.5 wants 15: with amount 12 it takes 12, with amount 40
// it takes 15.
void ResourceDemander<void, void>::TakeResources(IInventory* seller, const DemandInfo& demand,
                                                 float multiplier, int amount, bool /*isPlayer*/) {
    const int wanted = math::RoundToInt(static_cast<float>(demand.demandAmount) * multiplier);
    const int n = math::Clamp(wanted, 0, amount);
    currentCollectResourceCount = n;
    if (seller && demand.item) seller->Remove(demand.item, n, nullptr);
    // Listeners are told the limited count, with an empty name if the demand has no item.
    if (CollectEvent.HasSubscribers())
        CollectEvent.Invoke(demand.item ? demand.item->ItemName() : std::string(), n);
    VibrationManager::HEAVY_CLICK();
}

void ResourceDemander<void, void>::FlyCollected(IInventory* seller, const DemandInfo& demand) {
    FlyItem(demand.item, seller ? seller->Transform() : nullptr, resourceTargetPoint.Get());
}

// Sends one graphic per call, whatever number was collected.
void ResourceDemander<void, void>::FlyItem(ScriptableInventoryItem* item, Node* from, Node* to) {
    SplashHandler* driver = SplashHandler::Instance.Get();
    SplashData3D* pos = purchasePositionSplashData.Get();
    SplashData3D* rot = purchaseRotationSplashData.Get();
    SplashData3D* scl = purchaseScaleSplashData.Get();
    // Checked before a graphic is created, so none is left lying about when the flight cannot
    // start.
    if (!driver || !pos || !rot || !scl || !from || !to) return;
    PickupGraphics* graphic = PickupGraphics::CreateFor(item);
    if (!graphic) return;
    // The graphic must be in the settings before the carrier is requested with them.
    pos->SetGraphic(graphic->GetNode());
    SplashObject3D* carrier = driver->Get3DSplashObject(pos, GetNode());
    if (!carrier) {
        // With no carrier to bring it to the target, the graphic is switched off instead of
        // staying in view.
        graphic->GetNode()->SetActive(false);
        return;
    }
    Node* target = carrier->GetNode();
    auto p = std::make_shared<SplashPosition_Transform>(from, to, pos->GetDuration(), target, pos);
    auto r = std::make_shared<SplashRotation_Vector3>(Vec3(0.f), Vec3(0.f), rot->GetDuration(), target, rot);
    // Zero to zero: the settings' offsets make the item grow on the way and shrink as it lands.
    auto s = std::make_shared<SplashScale_Vector3>(Vec3(0.f), Vec3(0.f), scl->GetDuration(), target, scl);
    driver->StartSplash(std::vector<std::shared_ptr<ISplashLerper>>{p, r, s}, carrier);
    // The graphic goes back to its pool with the carrier when the flight ends.
    graphic->SetDisableOnParentDisable(true);
}

void ResourceDemander<void, void>::Describe(Schema<ResourceDemander>& s) {
    s.Field("purchaseCountMultiplierCurve", &ResourceDemander::purchaseCountMultiplierCurve)
        .Field("purchasePositionSplashData", &ResourceDemander::purchasePositionSplashData)
        .Field("purchaseRotationSplashData", &ResourceDemander::purchaseRotationSplashData)
        .Field("purchaseScaleSplashData", &ResourceDemander::purchaseScaleSplashData)
        .Field("resourceTargetPoint", &ResourceDemander::resourceTargetPoint);
}

}  // namespace holdout
