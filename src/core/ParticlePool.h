// A pooled particle effect that places, scales and plays itself, and can retire itself (back to
// its pool) once its particle system's main duration has passed.
#pragma once

#include "core/PooledComponent.h"
#include "platform/particles/ParticleSystem.h"

namespace holdout {

class ParticlePool : public PooledComponent {
public:
    /// Authored.
    Ref<ParticleSystem> Particle;
    /// Seconds; the particle system's main duration, read when the effect is placed.
    float ParticleDuration = 0.f;

    ParticleSystem* Particle1() const { return Particle.Get(); }
    float ParticleDuration1() const { return ParticleDuration; }
    void SetParticleDuration1(float seconds) { ParticleDuration = seconds; }

    /// Takes an active effect and returns it at once; from the next frame on (after `delay`
    /// seconds) it is placed at `pos` (local to its parent: the world, unless attached),
    /// scaled to `size`, played if `autoPlay`, and with `oneTimeUse` retired after its duration.
    template <class T>
    static T* Create(const TemplateRef<T>& tmpl, const Vec3& pos, float size, bool autoPlay, bool oneTimeUse,
                     float delay) {
        ParticlePool* effect = CreateFrom(tmpl.Get(), pos, size, autoPlay, oneTimeUse, delay);
        return effect ? dynamic_cast<T*>(effect) : nullptr;
    }
    static ParticlePool* CreateFrom(const Template* tmpl, const Vec3& pos, float size, bool autoPlay,
                                    bool oneTimeUse, float delay);

    /// Puts the effect under `target` at local zero, identity rotation and unit scale.
    void Attach(Node* target);
    /// Points the node's forward axis along `direction` (world up stays up).
    void SetForward(const Vec3& direction);
    /// Plays and retires the effect after ParticleDuration.
    void PlayOneTimeUse();
    /// Stops the particles and deactivates the node, which returns it to the pool.
    void Finish();

    static void Describe(Schema<ParticlePool>& s);
};

}  // namespace holdout
