/*
 * Takes effects from the pool, places them by a delayed call and retires them by another.
 * CreateFrom returns before the placement has run, so position, scale and duration still hold
 * their old values then. Finish ends both one-time paths.
 */
#include "core/ParticlePool.h"

#include "core/ComponentExtensions.h"

namespace holdout {

ParticlePool* ParticlePool::CreateFrom(const Template* tmpl, const Vec3& pos, float size, bool autoPlay,
                                       bool oneTimeUse, float delay) {
    auto* effect = dynamic_cast<ParticlePool*>(Take(tmpl, true));
    if (!effect) return nullptr;
    // Hosted by the effect itself, so a placement still pending dies with the effect's node.
    ComponentExtensions::Invoke(
        effect,
        [effect, pos, size, autoPlay, oneTimeUse] {
            ParticleSystem* particle = effect->Particle.Get();
            // Replaces the authored duration; without a particle system it becomes 0, and a
            // one-time effect then retires a frame later.
            effect->ParticleDuration = particle ? particle->main.duration : 0.f;
            effect->GetNode()->SetLocalScale(Vec3(size));
            effect->GetNode()->SetLocalPosition(pos);
            if (autoPlay && particle) particle->Play();
            if (oneTimeUse)
                ComponentExtensions::Invoke(effect, Delegate<void()>::Bind(effect, &ParticlePool::Finish),
                                            effect->ParticleDuration);
        },
        delay);
    return effect;
}

// Called right after CreateFrom, this is partly overwritten: the pending placement still sets its
// own position, now local to target, and its own scale. Only the rotation stays.
void ParticlePool::Attach(Node* target) {
    Node* n = GetNode();
    n->SetParent(target, false);
    n->SetLocalPosition(Vec3Zero);
    n->SetLocalRotation(QuatIdentity);
    n->SetLocalScale(Vec3One);
}

void ParticlePool::SetForward(const Vec3& direction) {
    GetNode()->SetForward(direction);
}

void ParticlePool::PlayOneTimeUse() {
    // Uses ParticleDuration as it stands, so before the placement has run this is the earlier
    // value.
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &ParticlePool::Finish), ParticleDuration);
    if (ParticleSystem* particle = Particle.Get()) particle->Play();
}

void ParticlePool::Finish() {
    if (ParticleSystem* particle = Particle.Get()) particle->Stop();
    GetNode()->SetActive(false);
}

void ParticlePool::Describe(Schema<ParticlePool>& s) {
    s.Base<PooledComponent>()
        .Field("Particle", &ParticlePool::Particle)
        .Field("ParticleDuration", &ParticlePool::ParticleDuration);
}

}  // namespace holdout
