#include "economy/Factory.h"

#include <algorithm>

#include "core/ComponentExtensions.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"

namespace holdout {

namespace {
constexpr float kProccessStartDelay = 0.5f;
constexpr float kFastProccessTime = 2.f;
}  // namespace

void Factory::ItemsInfo::Describe(Schema<ItemsInfo>& s) {
    s.Field("tradableItem", &ItemsInfo::tradableItem)
        .Field("tradeCount", &ItemsInfo::tradeCount)
        .Field("returningItem", &ItemsInfo::returningItem)
        .Field("returnCount", &ItemsInfo::returnCount);
}

bool Factory::SupplyMaterial(IInventory* supplier, bool isPlayer) {
    const float multiplier = tradeCountMultiplierCurve.Evaluate(static_cast<float>(tradeCount));
    if (!supplier || IsFull()) return false;
    int held = 0;
    if (!supplier->HasItem(tradeInfo.tradableItem, held) || held < tradeInfo.tradeCount) return false;
    supplier_ = supplier;
    // Whatever the step stores on either side lands in one commit.
    Prefs::Batch batch;
    AddMaterial(supplier, multiplier, tradeInfo.tradeCount, isPlayer);
    ++tradeCount;
    return true;
}

void Factory::AddMaterial(IInventory* supplier, float multiplier, int amount, bool /*isPlayer*/) {
    // The player's carried count follows its inventory by itself.
    const int n = std::clamp(math::RoundToInt(static_cast<float>(tradeInfo.tradeCount) * multiplier), 0,
                             std::max(amount, 0));
    if (supplier) supplier->Remove(tradeInfo.tradableItem, n, nullptr);
    AddMaterialToStorage(n, false);
}

void Factory::AddMaterialToStorage(int count, bool isDefault) {
    itemsCount += count;
    MaterialsUpdatedEvent.Invoke(itemsCount, isDefault);
    if (!isAboutToProccess && !isProccessing) {
        ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Factory::Proccess),
                                    kProccessStartDelay);
        isAboutToProccess = true;
    }
}

void Factory::Proccess() {
    if (itemsCount < tradeInfo.tradeCount) {
        // Nothing is scheduled any more: the next material to arrive schedules the start again.
        isAboutToProccess = false;
        return;
    }
    if (!isProccessing) {
        OnProccessStarts();
        isAboutToProccess = false;
        isProccessing = true;
    }
    if (Animator* a = factoryAnimationController.Get()) a->SetBool("IsWorking", true);
    proccessTimeCurrent_ = GetProsseccTime();
    itemsCount -= tradeInfo.tradeCount;
    MaterialsUpdatedEvent.Invoke(itemsCount, false);
    ProccessStartEvent.Invoke(proccessTimeCurrent_);
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Factory::OnProccessed),
                                proccessTimeCurrent_);
}

float Factory::GetProsseccTime() {
    ++ProducedCount;
    if (IsStartedForFirstTime() && ProducedCount < FastProducingCountAtStart) return kFastProccessTime;
    SetIsStartedForFirstTime(false);
    return proccessTime;
}

void Factory::OnProccessed() {
    if (itemsCount == 0 && isProccessing) {
        if (Animator* a = factoryAnimationController.Get()) a->SetBool("IsWorking", false);
        OnProccessStops();
        ProccessEndEvent.Invoke();
        isProccessing = false;
    }
    ++proccessedCount;
    ProductUpdatedEvent.Invoke(proccessedCount);
    Proccess();
}

bool Factory::GetProccessedStuff(IInventory* buyer) {
    if (proccessedCount == 0) return false;
    buyer_ = buyer;
    --proccessedCount;
    ProductUpdatedEvent.Invoke(proccessedCount);
    return true;
}

void Factory::OnMaterialAddedToBuyer() {
    Inventory* player = playerInventory ? playerInventory->ConnectedInventory() : nullptr;
    if (player && tradeInfo.returningItem)
        player->Add(tradeInfo.returningItem->ItemName(), tradeInfo.returnCount, productSplashPoint.Get());
}

void Factory::Describe(Schema<Factory>& s) {
    s.Field("factoryNumber", &Factory::factoryNumber)
        .Field("playerInventory", &Factory::playerInventory)
        .Field("tradeInfo", &Factory::tradeInfo)
        .Field("factoryAnimationController", &Factory::factoryAnimationController)
        .Field("defaultMaterialCount", &Factory::defaultMaterialCount)
        .Field("maxCapacity", &Factory::maxCapacity)
        .Field("proccessTime", &Factory::proccessTime)
        .Field("tradeCountMultiplierCurve", &Factory::tradeCountMultiplierCurve)
        .Field("productSplashPoint", &Factory::productSplashPoint);
}

}  // namespace holdout
