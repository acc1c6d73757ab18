// The ordinary station spot: the ring, an effect node the owner may show (a factory shows it
// while it is empty), a light, and a shock wave played when a visitor steps in.
#pragma once

#include "economy/StationVisual.h"

namespace holdout {

class ParticleSystem;

class StationVisual_Standard : public StationVisual {
public:
    Ref<Node> activeEffect;
    Ref<Node> lightEffect;
    /// Optional.
    Ref<ParticleSystem> shockWaveParticle;

    Node* ActiveEffect() const { return activeEffect.Get(); }
    Node* LightEffect() const { return lightEffect.Get(); }

    void OnEnterStation(float value) override;
    void OnExitStation() override;

    static void Describe(Schema<StationVisual_Standard>& s);

private:
    void HideShockWave();
};

}  // namespace holdout
