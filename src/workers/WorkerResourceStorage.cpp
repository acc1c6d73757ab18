/*
 * Keeps a worker's harvest and hands it out to the player. CollectItems brings goods in from a
 * seller, GainWhileAway credits what was made during an absence, and GetItemFromInventory gives
 * stock out. That last one is also where a led survivor becomes the storage's worker, a fact kept
 * in Prefs under the storage's key. Until then a visit without the right survivor gives nothing
 * and may raise PanEvent. The level-up and just-panned flags hold that event back.
 */
#include "workers/WorkerResourceStorage.h"

#include <algorithm>
#include <cmath>

#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "inventory/Inventory.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "workers/Savior.h"
#include "workers/Worker.h"
#include "workers/WorkerStorageUnLoadStation.h"

namespace holdout {

namespace {
constexpr float kLevelUpGrace = 10.f;
}

// The limit is compared with everything in the inventory, while Stock counts only the demanded
// item. A storage without an inventory is never full.
bool WorkerResourceStorage::IsFull() const {
    const holdout::Inventory* stock = inventory.Get();
    return stock && maxCapacity <= static_cast<float>(stock->ItemsCount());
}

int WorkerResourceStorage::Stock() const {
    const holdout::Inventory* stock = inventory.Get();
    return stock && demandInfo.item ? stock->GetItemAmount(demandInfo.item->ItemName()) : 0;
}

// The answer is read from Prefs on each call, not from a field, so storages must not share a key
// or they would share the worker too.
bool WorkerResourceStorage::DoesHaveWorker() const {
    return Prefs::GetBool(Prefs::Key("WorkerStorage", key), false);
}

void WorkerResourceStorage::SetDoesHaveWorker(bool value) {
    Prefs::SetBool(Prefs::Key("WorkerStorage", key), value);
}

void WorkerResourceStorage::OnCreate() {
    demands = {demandInfo};
}

void WorkerResourceStorage::OnStart() {
    // The worker's node follows the saved flag from the start: it is off until a survivor has been
    // handed over.
    if (Worker* w = worker.Get()) w->GetNode()->SetActive(DoesHaveWorker());
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &WorkerResourceStorage::OnLevelUp)));
    if (WorkerStorageUnLoadStation* station = storageUnLoadStation.Get())
        ListenUntilDestroyed(station->OnExitStation,
                             Delegate<void()>::Bind(this, &WorkerResourceStorage::OnExitFromStation));
}

void WorkerResourceStorage::OnDestroy() {
    ResourceAmountChangeEvent.Clear();
    PanEvent.Clear();
}

void WorkerResourceStorage::RaiseAmountChange() {
    if (ResourceAmountChangeEvent.HasSubscribers())
        ResourceAmountChangeEvent.Invoke(demandInfo.item, Stock());
}

bool WorkerResourceStorage::CollectItems(IInventory* seller, const DemandInfo& demand) {
    if (maxCapacity <= static_cast<float>(PurchaseCount())) return false;
    // Out of the seller's stored inventory and into the stored stock in one commit.
    Prefs::Batch batch;
    // The base call must come first: the stock then grows by currentCollectResourceCount, and only
    // if something was taken. Past the capacity check, subscribers hear the amount even when
    // nothing was taken.
    const bool taken = ResourceDemander<IInventory, DemandInfo>::CollectItems(seller, demand);
    if (taken && demand.item)
        if (holdout::Inventory* stock = inventory.Get())
            stock->Add(demand.item->ItemName(), currentCollectResourceCount, nullptr);
    if (ResourceAmountChangeEvent.HasSubscribers()) {
        const holdout::Inventory* stock = inventory.Get();
        ResourceAmountChangeEvent.Invoke(
            demand.item, stock && demand.item ? stock->GetItemAmount(demand.item->ItemName()) : 0);
    }
    return taken;
}

bool WorkerResourceStorage::GetItemFromInventory(IInventory* playerInventory) {
    if (!playerInventory) return false;
    // The survivor handed over and its worker stored, or the stock moved to the player: one commit.
    Prefs::Batch batch;
    // The curve is read at the number of transfers made so far, before this one is counted, so the
    // first transfer after a count of 0 uses its value at 0.
    const float multiplier = purchaseCountMultiplierCurve.Evaluate(static_cast<float>(TransferedCount));
    if (!DoesHaveWorker()) {
        Node* at = playerInventory->Transform();
        Savior* savior = at ? at->GetComponent<Savior>() : nullptr;
        // The survivor must be of the type named by workerKey. Otherwise the visit ends here, and
        // isJustPanned keeps repeated calls from raising PanEvent again until it is reset.
        if (!savior || !savior->DoesHaveSurvivor() || savior->LedSurvivorType() != workerKey) {
            if (isJustLeveledUp || isJustPanned) return false;
            if (PanEvent.HasSubscribers()) PanEvent.Invoke();
            isJustPanned = true;
            return false;
        }
        SetDoesHaveWorker(true);
        savior->SetDoesHaveSurvivor(false);
        if (Worker* w = worker.Get()) w->GetNode()->SetActive(true);
        // Raised last, so subscribers find the worker stored, the savior free and the worker's
        // node active. The same call then goes on to hand out stock.
        savior->RaiseReachedToWorkPlace();
    }
    const int stock = Stock();
    // An empty stock gives false even when this call has just turned a survivor into the worker.
    if (stock <= 0) return false;
    SendSplashToPlayer(playerInventory);
    // A curve value of 4 gives 4 items from a stock of 10, but 3 from a stock of 3. The splash
    // above is sent once per transfer, whatever the count.
    const int count = math::Clamp(math::RoundToInt(multiplier), 0, stock);
    AddResourcesToPlayer(demandInfo.item, count, playerInventory);
    ++TransferedCount;
    return true;
}

void WorkerResourceStorage::AddResourcesToPlayer(ScriptableInventoryItem* item, int count,
                                                 IInventory* playerInventory) {
    // The count is not checked against the stock here, so the caller must limit it first, or the
    // player would gain more than the storage holds.
    if (!item || !playerInventory) return;
    // The player's carried count follows its inventory by itself.
    playerInventory->Add(item, count, GetNode());
    if (holdout::Inventory* stock = inventory.Get()) stock->Remove(item->ItemName(), count, nullptr);
    RaiseAmountChange();
}

void WorkerResourceStorage::SendSplashToPlayer(IInventory* playerInventory) {
    // Unloading runs the demander's flight the other way: from the storage's pile to the player.
    FlyItem(demandInfo.item, resourceTargetPoint.Get(),
            playerInventory ? playerInventory->Transform() : nullptr);
}

int WorkerResourceStorage::GainWhileAway(double seconds) {
    holdout::Inventory* stock = inventory.Get();
    if (!stock || !demandInfo.item || !DoesHaveWorker() || seconds <= 0.0) return 0;
    const double room = std::floor(static_cast<double>(maxCapacity)) - stock->ItemsCount();
    const double brought = std::floor(seconds / 60.0 * static_cast<double>(itemsPerMinuteAway));
    // With a capacity of 20, 15 items inside and 4 a minute, 90 seconds bring 6 but there is room
    // for 5, so the gain is 5. An overfilled storage has negative room, which becomes 0 and not a
    // loss.
    const int gain = static_cast<int>(std::max(0.0, std::min(room, brought)));
    if (gain == 0) return 0;
    stock->Add(demandInfo.item->ItemName(), gain, nullptr);
    RaiseAmountChange();
    return gain;
}

void WorkerResourceStorage::OnLevelUp(int /*lvl*/) {
    isJustLeveledUp = true;
    const auto after = Delegate<void()>::Bind(this, &WorkerResourceStorage::AfterLEvelUp);
    // A new level-up restarts the wait instead of adding a second call: with level-ups at 0 and 6
    // seconds, AfterLEvelUp runs once, at 16, and not at 10.
    ComponentExtensions::CancelInvoke(this, after);
    ComponentExtensions::Invoke(this, after, kLevelUpGrace);
}

void WorkerResourceStorage::Describe(Schema<WorkerResourceStorage>& s) {
    s.Base<ResourceDemander<IInventory, DemandInfo>>()
        .Field("key", &WorkerResourceStorage::key)
        .Field("workerKey", &WorkerResourceStorage::workerKey)
        .Field("maxCapacity", &WorkerResourceStorage::maxCapacity)
        .Field("inventory", &WorkerResourceStorage::inventory)
        .Field("storageUnLoadStation", &WorkerResourceStorage::storageUnLoadStation)
        .Field("worker", &WorkerResourceStorage::worker)
        .Field("demandInfo", &WorkerResourceStorage::demandInfo)
        .Field("workerRestPoint", &WorkerResourceStorage::workerRestPoint)
        .Field("itemsPerMinuteAway", &WorkerResourceStorage::itemsPerMinuteAway);
}

}  // namespace holdout
