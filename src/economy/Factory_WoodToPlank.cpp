/*
 * Lets material through to the base factory only while a stored worker flag is set. A supply step
 * without that flag either installs the factory worker led by the supplier or schedules a delayed
 * announcement through FactoryUnlockEvent; leaving the station cancels the announcement and resets
 * the visit's flags. The worker flag, the first-start flag and the unlock flag persist in Prefs,
 * while isUnlockStuffDone and hasFactoryEventSent are plain members. The shared list in
 * FactoryUnlockEvent is joined on creation or unlock, and left when a worker is installed or the
 * component is destroyed.
 */
#include "economy/Factory_WoodToPlank.h"

#include <algorithm>
#include <string_view>

#include "camera/CameraFollow.h"
#include "core/ComponentExtensions.h"
#include "core/FactoryUnlockEvent.h"
#include "core/ISavior.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "economy/FactoryFillStation.h"

namespace holdout {

namespace {
// Seconds between a visit's first refused supply step and the call for a worker.
constexpr float kFactoryEventDelay = 0.25f;
constexpr float kUnlockStuffTime = 10.f;
/// The kind of survivor that becomes a factory's worker.
constexpr std::string_view kFactoryWorkerType = "FactoryWorker";
}  // namespace

// Reads true until false is stored. Factories given the same factoryNumber would share this flag
// and the two below.
bool Factory_WoodToPlank::IsStartedForFirstTime() const {
    return Prefs::GetBool(Prefs::Key("Factory_WoodToPlank", factoryNumber), true);
}
void Factory_WoodToPlank::SetIsStartedForFirstTime(bool value) {
    Prefs::SetBool(Prefs::Key("Factory_WoodToPlank", factoryNumber), value);
}
bool Factory_WoodToPlank::DoesHaveWorker() const {
    return Prefs::GetBool(Prefs::Key("Factory_WoodToPlank_Worker", factoryNumber), false);
}
void Factory_WoodToPlank::SetDoesHaveWorker(bool value) {
    Prefs::SetBool(Prefs::Key("Factory_WoodToPlank_Worker", factoryNumber), value);
}
bool Factory_WoodToPlank::HasJustUnlocked() const {
    return Prefs::GetBool(Prefs::Key("Factory_WoodToPlank_Unlock", factoryNumber), true);
}
void Factory_WoodToPlank::SetHasJustUnlocked(bool value) {
    Prefs::SetBool(Prefs::Key("Factory_WoodToPlank_Unlock", factoryNumber), value);
}

// Unlocker() is also null when the referenced component does not implement IFactoryUnlocker, so
// such a factory counts as unlocked too.
bool Factory_WoodToPlank::IsUnlocked() const {
    const IFactoryUnlocker* u = Unlocker();
    return !u || u->IsFactoryUnlocked();
}

void Factory_WoodToPlank::OnCreate() {
    Factory::OnCreate();
    // Survivor places offer factory workers only to factories on this list.
    if (IsUnlocked() && !DoesHaveWorker()) AddToUnlockedFactories();
}

void Factory_WoodToPlank::OnStart() {
    // Matches the figure to the stored flag, so a worker installed in an earlier session shows
    // from the start.
    if (Factory_Worker* w = worker.Get()) w->GetNode()->SetActive(DoesHaveWorker());
    if (IFactoryUnlocker* u = Unlocker())
        ListenUntilDestroyed(u->FactoryUnlockedEvent(),
                             Delegate<void()>::Bind(this, &Factory_WoodToPlank::OnUnlocked));
    if (FactoryFillStation* fill = factoryFillStation.Get())
        ListenUntilDestroyed(fill->OnExitStation,
                             Delegate<void()>::Bind(this, &Factory_WoodToPlank::OnExitFroStation));
}

void Factory_WoodToPlank::OnDestroy() {
    RemoveFromUnlockedFactories();
}

bool Factory_WoodToPlank::SupplyMaterial(IInventory* supplier, bool isPlayer) {
    if (!DoesHaveWorker()) {
        // A factory worker led here by the supplier starts at once, and this step already
        // takes material; without one the factory calls for a worker, once per visit.
        Node* supplierNode = supplier ? supplier->Transform() : nullptr;
        ISavior* savior = supplierNode ? supplierNode->GetComponent<ISavior>() : nullptr;
        // A led survivor of another type fails this test, stays with the savior, and the step goes
        // on to the call for a worker.
        if (savior && savior->DoesHaveSurvivor() && savior->LedSurvivorType() == kFactoryWorkerType) {
            // The factory's worker and the survivor's place of work are stored in one commit.
            Prefs::Batch batch;
            InstallWorker();
            savior->SetDoesHaveSurvivor(false);
            savior->RaiseReachedToWorkPlace();
            // The batch is still open while this base call runs, so Prefs writes made by the step
            // join the same commit.
            return Factory::SupplyMaterial(supplier, isPlayer);
        }
        // Within the quiet time after an unlock nothing is scheduled and hasFactoryEventSent stays
        // false, so a visitor still supplying when that time ends gets the call on the next step.
        if (!isUnlockStuffDone && !hasFactoryEventSent) {
            ComponentExtensions::Invoke(this,
                                        Delegate<void()>::Bind(this, &Factory_WoodToPlank::SendFactoryEvent),
                                        kFactoryEventDelay);
            hasFactoryEventSent = true;
        }
        return false;
    }
    return Factory::SupplyMaterial(supplier, isPlayer);
}

void Factory_WoodToPlank::InstallWorker() {
    SetDoesHaveWorker(true);
    if (Factory_Worker* w = worker.Get()) w->GetNode()->SetActive(true);
    RemoveFromUnlockedFactories();
}

void Factory_WoodToPlank::SendFactoryEvent() {
    FactoryUnlockEvent::Invoke(factoryNumber);
}

// Can run again at each start of a paid area. Joining the list is repeatable, and the stored flag
// ends later runs before the announcement and the camera shot.
void Factory_WoodToPlank::OnUnlocked() {
    AddToUnlockedFactories();
    if (!HasJustUnlocked()) return;
    FactoryUnlockEvent::Invoke(factoryNumber);
    if (CameraFollow* camera = CameraFollow::Instance.Get())
        camera->AddFocusTarget(
            CameraFocusData(GetNode(), 1.f, LevelNumber::HasJustLeveledUp ? 1.f : 0.5f, true, false));
    SetHasJustUnlocked(false);
    isUnlockStuffDone = true;
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Factory_WoodToPlank::EndUnlockStuff),
                                kUnlockStuffTime);
}

void Factory_WoodToPlank::EndUnlockStuff() {
    isUnlockStuffDone = false;
}

// A visitor who leaves 0.1 s after the first refused step cancels a call due at 0.25 s. Leaving
// also ends the quiet time early: 3 s after an unlock, the next visit can already schedule a call.
void Factory_WoodToPlank::OnExitFroStation() {
    ComponentExtensions::CancelInvoke(this,
                                      Delegate<void()>::Bind(this, &Factory_WoodToPlank::SendFactoryEvent));
    isUnlockStuffDone = false;
    hasFactoryEventSent = false;
}

void Factory_WoodToPlank::OnProccessStarts() {
    if (Factory_Worker* w = worker.Get()) w->SetWorking();
}

void Factory_WoodToPlank::OnProccessStops() {
    if (Factory_Worker* w = worker.Get()) w->SetIdle();
}

// OnCreate and OnUnlocked can both come here in one session; the search keeps a single entry per
// factory.
void Factory_WoodToPlank::AddToUnlockedFactories() {
    FactoryUnlockEvent* e = FactoryUnlockEvent::Instance.Get();
    if (!e) return;
    auto& list = e->allUnlockedFactory;
    const bool present =
        std::any_of(list.begin(), list.end(), [this](const Ref<Factory>& f) { return f.Get() == this; });
    if (!present) list.push_back(Ref<Factory>(this));
}

void Factory_WoodToPlank::RemoveFromUnlockedFactories() {
    FactoryUnlockEvent* e = FactoryUnlockEvent::Instance.Get();
    if (!e) return;
    auto& list = e->allUnlockedFactory;
    // Entries are matched by bare address through Unchecked(), because this also runs from
    // OnDestroy, when a checked reference may no longer resolve to this object.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Factory>& f) { return f.Unchecked() == this; }),
               list.end());
}

void Factory_WoodToPlank::Describe(Schema<Factory_WoodToPlank>& s) {
    s.Base<Factory>()
        .Field("worker", &Factory_WoodToPlank::worker)
        .Field("unlocker", &Factory_WoodToPlank::unlocker)
        .Field("factoryFillStation", &Factory_WoodToPlank::factoryFillStation);
}

}  // namespace holdout
