// The game's factory: wood in, planks out. It works only once a factory worker has been brought
// to it; until then a visit to its fill station calls for one. Its fast start, its worker and
// its unlock presentation are stored under the factory's number.
#pragma once

#include "economy/Factory.h"
#include "economy/Factory_Worker.h"
#include "economy/IFactoryUnlocker.h"

namespace holdout {

class FactoryFillStation;

class Factory_WoodToPlank : public Factory {
public:
    Ref<Factory_Worker> worker;
    /// The factory's unlock area (an Unlocker_Factory); unset for a factory open from the start.
    Ref<Component> unlocker;
    Ref<FactoryFillStation> factoryFillStation;
    /// The unlock presentation ran less than 10 s ago: visits without a worker stay quiet.
    bool isUnlockStuffDone = false;
    /// The call for a worker of the current visit has been scheduled.
    bool hasFactoryEventSent = false;

    /// "Factory_WoodToPlank" + number, default true.
    bool IsStartedForFirstTime() const override;
    void SetIsStartedForFirstTime(bool value) override;
    /// "Factory_WoodToPlank_Worker" + number, default false.
    bool DoesHaveWorker() const;
    void SetDoesHaveWorker(bool value);
    /// "Factory_WoodToPlank_Unlock" + number, default true.
    bool HasJustUnlocked() const;
    void SetHasJustUnlocked(bool value);

    /// Whether the factory counts as unlocked. A factory without an unlock area is open from the start.
    bool IsUnlocked() const;
    IFactoryUnlocker* Unlocker() const { return dynamic_cast<IFactoryUnlocker*>(unlocker.Get()); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    bool SupplyMaterial(IInventory* supplier, bool isPlayer) override;
    void OnProccessStarts() override;
    void OnProccessStops() override;
    void AddDefaultMaterials() override {}

    /// A factory worker arrived: stored, shown, and no longer looked for by survivor places.
    void InstallWorker();
    /// The factory's unlock area was paid: announce it once and show it with a camera shot.
    void OnUnlocked();
    /// A visitor left the fill station: a pending call for a worker is dropped.
    void OnExitFroStation();
    void SendFactoryEvent();

    static void Describe(Schema<Factory_WoodToPlank>& s);

private:
    void EndUnlockStuff();
    void AddToUnlockedFactories();
    void RemoveFromUnlockedFactories();
};

}  // namespace holdout
