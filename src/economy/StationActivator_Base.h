// The half of a station that watches its trigger volume: it recognises visitors and runs one
// transfer routine per visitor — a wait of the activation time, then one transfer step every
// repeat interval until the visitor leaves or the transfer runs dry.
//
// Every concrete activator follows one protocol (admission, routine, departure); the typed base
// holds the tracked visitors and the pieces of the protocol they share.
#pragma once

#include <map>
#include <type_traits>
#include <vector>

#include "core/SimpleTrigger.h"
#include "economy/StationVisual.h"
#include "economy/Station_Base.h"
#include "platform/authoring/Schema.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

template <class T = void>
class StationActivator_Base;

template <>
class StationActivator_Base<void> : public Component {
public:
    Ref<SimpleTrigger> simpleTrigger;
    Ref<Station_Base<>> station;
    /// Optional.
    Ref<StationVisual> stationVisual;
    /// Made at each admission and shared by every visitor's routine, so a step allocates nothing.
    WaitForSeconds waitForActivationTime;
    WaitForSeconds waitForRepeatTime;
    /// Copied from the station before the first frame.
    float activationTime = 0.f;
    /// Seconds between transfer steps; set by each concrete activator.
    float repeatActionTime = 0.f;

    virtual void OnEnterTrigger(Collider* collider) = 0;
    virtual void OnExitTrigger(Collider* collider) = 0;
    virtual Routine StationAction();

    /// Listens to the trigger volume while enabled. Disabling neither stops routines nor forgets visitors.
    void OnEnable() override;
    void OnDisable() override;
    /// Wires the visual to the station and copies the activation time; concrete activators call
    /// this first, then read their target and set repeatActionTime.
    void OnStart() override;

    static void Describe(Schema<StationActivator_Base>& s);

protected:
    /// Makes the two shared waits for the current activation and repeat times.
    void MakeWaits();
    /// Whether the collider's layer is in `mask`.
    static bool InLayerMask(const Collider* collider, const LayerMask& mask) {
        return collider && mask.Contains(collider->Layer());
    }
};

/// An activator whose visitors are T (in the factories and storages: IInventory).
template <class T>
class StationActivator_Base : public StationActivator_Base<void> {
public:
    /// Visitor -> the routines running for it. A visitor is tracked while it has an entry.
    std::map<T*, std::vector<RoutineHandle>> stationRoutines;

    using StationActivator_Base<void>::StationAction;
    virtual Routine StationAction(T* visitor) {
        (void)visitor;
        co_await NextFrame();
    }
    /// Stops every routine of the visitor; the caller removes its entry.
    virtual void StopRoutines(T* visitor) {
        if (stationRoutines.empty()) return;
        auto it = stationRoutines.find(visitor);
        if (it == stationRoutines.end()) return;
        for (RoutineHandle& h : it->second) h.Stop();
    }
    virtual void StopRoutine(T* visitor, RoutineHandle handle) {
        auto it = stationRoutines.find(visitor);
        if (it == stationRoutines.end()) return;
        for (RoutineHandle& h : it->second)
            if (h == handle) h.Stop();
    }

    bool IsTracked(T* visitor) const { return stationRoutines.count(visitor) != 0; }
    /// True when `visitor` is the one tracked visitor (a purchase ends only with the last one).
    bool IsOnlyTracked(T* visitor) const { return stationRoutines.size() == 1 && IsTracked(visitor); }

protected:
    /// The end every admission shares: fresh waits, the enter notification, the routine, tracking.
    void Admit(T* visitor) {
        MakeWaits();
        if (Station_Base<>* s = station.Get(); s && s->OnEnterStation.HasSubscribers())
            s->OnEnterStation.Invoke(activationTime);
        Track(visitor);
    }
    /// Starts the visitor's routine and tracks it with a list holding only that routine.
    void Track(T* visitor) {
        RoutineHandle handle = StartRoutine(StationAction(visitor));
        // A routine that ended inside its first step must not leave an entry behind.
        if (!handle.IsRunning()) return;
        stationRoutines[visitor] = std::vector<RoutineHandle>{handle};
    }
    /// Stops the visitor's routines and forgets it.
    void Untrack(T* visitor) {
        StopRoutines(visitor);
        stationRoutines.erase(visitor);
    }
    void RaiseExit() {
        if (Station_Base<>* s = station.Get(); s && s->OnExitStation.HasSubscribers())
            s->OnExitStation.Invoke();
    }
    /// A handle on the visitor's life, so a routine notices a visitor destroyed mid-visit.
    static Ref<Object> LifeOf(T* visitor) {
        if constexpr (std::is_base_of_v<Object, T>)
            return Ref<Object>(visitor);
        else if constexpr (std::is_polymorphic_v<T>)
            return Ref<Object>(dynamic_cast<Object*>(visitor));
        else
            return Ref<Object>();
    }
};

}  // namespace holdout
