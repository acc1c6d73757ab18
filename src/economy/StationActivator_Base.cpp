/*
 * Connects a station's trigger, events and visual, and prepares the waits its visits use. OnEnable
 * subscribes to the trigger, while OnStart links the visual and copies the activation time.
 * MakeWaits turns the current times into waits, so both times must be set before a visitor is
 * admitted.
 */
#include "economy/StationActivator_Base.h"

namespace holdout {

Routine StationActivator_Base<void>::StationAction() {
    // The co_await is what makes this default a coroutine; it ends after one frame.
    co_await NextFrame();
}

void StationActivator_Base<void>::OnEnable() {
    if (SimpleTrigger* t = simpleTrigger.Get()) {
        ListenWhileEnabled(t->onTriggerEnterEvent,
                           Delegate<void(Collider*)>::Bind(this, &StationActivator_Base::OnEnterTrigger));
        ListenWhileEnabled(t->onTriggerExitEvent,
                           Delegate<void(Collider*)>::Bind(this, &StationActivator_Base::OnExitTrigger));
    }
}

void StationActivator_Base<void>::OnStart() {
    Station_Base<>* s = station.Get();
    if (StationVisual* v = stationVisual.Get(); v && s) {
        // OnStart is overloaded in the visual, so the cast selects the version that takes a float.
        s->OnStart.Add(Delegate<void(float)>::Bind(
            v, static_cast<void (StationVisual::*)(float)>(&StationVisual::OnStart)));
        s->OnEnterStation.Add(Delegate<void(float)>::Bind(v, &StationVisual::OnEnterStation));
        s->OnExitStation.Add(Delegate<void()>::Bind(v, &StationVisual::OnExitStation));
        s->OnStationStay.Add(Delegate<void(float)>::Bind(v, &StationVisual::OnStayStation));
        s->AfterActivation.Add(Delegate<void()>::Bind(v, &StationVisual::AfterActivation));
    }
    // Without a station the activation time keeps its earlier value, 0 by default.
    if (s) activationTime = s->ActivationTime();
}

void StationActivator_Base<void>::MakeWaits() {
    waitForActivationTime = WaitForSeconds(activationTime);
    waitForRepeatTime = WaitForSeconds(repeatActionTime);
}

void StationActivator_Base<void>::Describe(Schema<StationActivator_Base>& s) {
    s.Field("simpleTrigger", &StationActivator_Base::simpleTrigger)
        .Field("station", &StationActivator_Base::station)
        .Field("stationVisual", &StationActivator_Base::stationVisual);
}

}  // namespace holdout
