// A worker storage: where a worker delivers what it harvests (one item per step at the load
// station by its rest point) and where the player collects it (growing batches at the unload
// station, standing still). The first player to stand on the unload station leading a survivor
// of its kind gives it its worker, for good; without one the storage asks its survivor place to
// show itself.
#pragma once

#include <string>
#include <vector>

#include "economy/DemandInfo.h"
#include "economy/ResourceDemander.h"
#include "inventory/IInventory.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Inventory;
class ScriptableInventoryItem;
class Worker;
class WorkerStorageUnLoadStation;

class WorkerResourceStorage : public ResourceDemander<IInventory, DemandInfo> {
public:
    // ---- authored ----
    /// The storage's key in the store ("WorkerStorage" + key).
    std::string key;
    /// The survivor type that becomes its worker.
    std::string workerKey;
    /// Items it holds when full; also the most collect steps of one worker visit.
    float maxCapacity = 20.f;
    /// The stock.
    Ref<holdout::Inventory> inventory;
    Ref<WorkerStorageUnLoadStation> storageUnLoadStation;
    /// Its worker; the worker's node is active only while the storage has one.
    Ref<Worker> worker;
    /// What the worker brings, and the amount a collect step takes.
    DemandInfo demandInfo;
    /// Where the worker sleeps and unloads.
    Ref<Node> workerRestPoint;
    /// Items the worker brings in a minute of play (its walk, harvest and unload together): what
    /// the storage gains for each minute the game is closed.
    float itemsPerMinuteAway = 0.f;

    // ---- run time ----
    std::vector<DemandInfo> demands;
    /// For 10 s after each level-up no camera pan is asked for.
    bool isJustLeveledUp = false;
    /// A pan was asked for during the current stay on the unload station.
    bool isJustPanned = false;
    /// Delivery steps to the player in the current visit.
    int TransferedCount = 0;
    /// (item, amount now in stock) after every load and delivery step.
    Action<ScriptableInventoryItem*, int> ResourceAmountChangeEvent;
    /// Asks the survivor place of this storage to show itself.
    Action<> PanEvent;

    const std::vector<DemandInfo>& CurrentDemandInfo() const override { return demands; }
    float MaxCapacity() const { return maxCapacity; }
    Node* WorkerRestPoint() const { return workerRestPoint.Get(); }
    /// The stock holds maxCapacity or more items.
    bool IsFull() const;
    /// The stock's amount of the demanded item.
    int Stock() const;
    /// "WorkerStorage" + key, read and written in the store on every access.
    bool DoesHaveWorker() const;
    void SetDoesHaveWorker(bool value);

    using ResourceDemander<IInventory, DemandInfo>::CollectItems;
    /// One load step from a worker: at most maxCapacity steps a visit; the stock may pass maxCapacity.
    bool CollectItems(IInventory* seller, const DemandInfo& demand) override;
    /// One delivery step to the player (and, the first time, the hand-over of a survivor).
    bool GetItemFromInventory(IInventory* playerInventory);
    void SendSplashToPlayer(IInventory* playerInventory);
    void AddResourcesToPlayer(ScriptableInventoryItem* item, int count, IInventory* playerInventory);
    void OnTransferDone() { TransferedCount = 0; }
    /// What the worker brought while the game was closed for `seconds`: added to the stock, up to
    /// maxCapacity; the count added. Nothing without a worker.
    int GainWhileAway(double seconds);
    void OnExitFromStation() { isJustPanned = false; }
    void OnLevelUp(int lvl);
    void AfterLEvelUp() { isJustLeveledUp = false; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static void Describe(Schema<WorkerResourceStorage>& s);

private:
    void RaiseAmountChange();
};

}  // namespace holdout
