/*
 * Adds a shock wave to the base ring: entering switches the wave's node on, schedules its hiding
 * after the particle system's duration and starts the fill, while leaving hides the wave at once
 * and lets the base class drain the ring.
 */
#include "economy/StationVisual_Standard.h"

#include "core/ComponentExtensions.h"
#include "platform/particles/ParticleSystem.h"

namespace holdout {

void StationVisual_Standard::OnEnterStation(float value) {
    if (ParticleSystem* wave = shockWaveParticle.Get()) {
        wave->GetNode()->SetActive(true);
        const Delegate<void()> hide = Delegate<void()>::Bind(this, &StationVisual_Standard::HideShockWave);
        // A hide still pending from an earlier visit is cancelled first; otherwise a visitor who
        // leaves and returns within the duration would have the new wave cut short by the old
        // timer.
        ComponentExtensions::CancelInvoke(this, hide);
        ComponentExtensions::Invoke(this, hide, wave->main.duration);
    }
    StartFillBar(value);
}

void StationVisual_Standard::OnExitStation() {
    if (ParticleSystem* wave = shockWaveParticle.Get()) wave->GetNode()->SetActive(false);
    StationVisual::OnExitStation();
}

void StationVisual_Standard::HideShockWave() {
    if (ParticleSystem* wave = shockWaveParticle.Get()) wave->GetNode()->SetActive(false);
}

void StationVisual_Standard::Describe(Schema<StationVisual_Standard>& s) {
    s.Base<StationVisual>()
        .Field("activeEffect", &StationVisual_Standard::activeEffect)
        .Field("lightEffect", &StationVisual_Standard::lightEffect)
        .Field("shockWaveParticle", &StationVisual_Standard::shockWaveParticle);
}

}  // namespace holdout
