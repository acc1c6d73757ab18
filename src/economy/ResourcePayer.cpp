/*
 * Moves items out of the paying inventory one batch per step, each step choosing the size of the
 * next. SetInitials has to run first, since it sets the payer, the flight's start and the opening
 * batch. PayResource then removes the items, sets the next size, launches a graphic and raises
 * PaidEvent last. No running total is kept here, so the caller must add the returned count to
 * payedAmount before the next step.
 */
#include "economy/ResourcePayer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "feedback/Splash3DLerpers.h"
#include "feedback/SplashData.h"
#include "feedback/SplashHandler.h"
#include "feedback/SplashObject3D.h"
#include "pickups/PickupGraphics.h"
#include "platform/math/MathUtil.h"
#include "services/VibrationManager.h"

namespace holdout {

void ResourcePayer::SetInitials(IInventory* inventory, Node* start) {
    Inventory = inventory;
    // The interface pointer cannot tell whether its object still exists, so a reference to the
    // same object as an Object is kept beside it. An inventory that is not an Object gives null
    // here, and PayResource then takes nothing.
    inventoryLife_ = Ref<Object>(dynamic_cast<Object*>(inventory));
    splashStart = Ref<Node>(start);
    resourceValue = cashItemInfo ? math::TruncToInt(cashItemInfo->payingMoneyValueRange.x) : 1;
}

int ResourcePayer::PayResource(const ScriptableInventoryItem* item, int payedAmount, int unlockAmount,
                               float stayTime) {
    IInventory* inventory = LiveInventory();
    if (!item || !inventory) return 0;
    const int held = inventory->GetItemAmount(item);
    // With 95 of 100 paid, a batch size of 10 and 8 items held, batch becomes 8 and paid becomes
    // 5.
    const int batch = math::Clamp(resourceValue, 0, held);
    resourceValue = batch;
    // What is owed caps the batch; a stored amount at or above the price owes nothing (never a refund).
    const int paid = std::clamp(unlockAmount - payedAmount, 0, batch);
    inventory->Remove(item, paid, nullptr);
    if (cashItemInfo) {
        // Blends between the first and the fastest batch: a range of 1 to 11 at pace 0.5 gives 6
        // for the next step. Clamping the pace keeps a curve that overshoots inside the range.
        const glm::vec2 range = cashItemInfo->payingMoneyValueRange;
        const float pace = math::Clamp01(cashItemInfo->payingCashValueCurve.Evaluate(stayTime));
        resourceValue = math::RoundToInt(range.x + (range.y - range.x) * pace);
    }
    // One graphic flies per step, whatever the batch.
    SendSplsah(item);
    if (paid > 0 && PaidEvent.HasSubscribers()) PaidEvent.Invoke(item, paid);
    return paid;
}

// Purely visual: the items are already removed, so each early return costs only the graphic, not
// the payment.
void ResourcePayer::SendSplsah(const ScriptableInventoryItem* item) {
    SplashHandler* driver = SplashHandler::Instance.Get();
    SplashData3D* pos = cashSplashPosData.Get();
    SplashData3D* rot = cashSplashRotData.Get();
    SplashData3D* scl = cashSplashScaleData.Get();
    Node* start = splashStart.Get();
    if (!driver || !pos || !rot || !scl || !start) return;
    PickupGraphics* graphic = PickupGraphics::CreateFor(item);
    if (!graphic) return;
    pos->SetGraphic(graphic->GetNode());
    SplashObject3D* carrier = driver->Get3DSplashObject(pos, nullptr);
    // Without a carrier nothing would move the graphic, so it is hidden again.
    if (!carrier) {
        graphic->GetNode()->SetActive(false);
        return;
    }
    graphic->SetDisableOnParentDisable(true);
    splashObject = Ref<SplashObject3D>(carrier);
    Node* target = carrier->GetNode();
    auto p = std::make_shared<SplashPosition_Vector3>(start->Position(), GetNode()->Position(),
                                                      pos->GetDuration(), target, pos);
    auto r = std::make_shared<SplashRotation_Vector3>(Vec3(0.f), Vec3(0.f), rot->GetDuration(), target, rot);
    auto s = std::make_shared<SplashScale_Vector3>(Vec3(1.f), Vec3(1.f), scl->GetDuration(), target, scl);
    driver->StartSplash(std::vector<std::shared_ptr<ISplashLerper>>{p, r, s}, carrier);
    VibrationManager::CLICK();
}

void ResourcePayer::Describe(Schema<ResourcePayer>& s) {
    s.Field("cashItemInfo", &ResourcePayer::cashItemInfo)
        .Field("cashSplashPosData", &ResourcePayer::cashSplashPosData)
        .Field("cashSplashRotData", &ResourcePayer::cashSplashRotData)
        .Field("cashSplashScaleData", &ResourcePayer::cashSplashScaleData);
}

}  // namespace holdout
