/*
 * Flies a pooled shot from its fire point to a target fixed beforehand, then resolves it there.
 * Create, SetShotData and Fire run in that order; Update then moves the node by elapsed time until
 * AfterHit deals damage or bursts and deactivates it.
 */
#include "combat/Projectile.h"

#include <algorithm>

#include "combat/AttackablePointer.h"
#include "inventory/IInventory.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {

Projectile* Projectile::Create(const TemplateRef<Projectile>& tmpl, IInventory* shooterInventory) {
    Projectile* projectile = PooledComponent::Get(tmpl, true);
    // Written even when the shooter is null, so a reused instance does not keep the one from its
    // previous flight.
    if (projectile) projectile->ShooterInventory = Ref<IInventory>(shooterInventory);
    return projectile;
}

void Projectile::SetShotData(Collider* hitCollider, const Vec3& from, const Vec3& to, float shotSpeed,
                             float damageAmount, bool hurts) {
    targetHitCollider = Ref<Collider>(hitCollider);
    firePos = from;
    target = to;
    speed = shotSpeed;
    DamageAmount = damageAmount;
    hitTarget = hurts;
}

void Projectile::Fire() {
    node().SetPosition(firePos);
    // The streak trails along the flight.
    const Vec3 flight = target - firePos;
    // A shot of almost no length has no direction, so the node keeps the facing it had.
    if (math::Magnitude(flight) > 1e-5f) node().SetForward(flight);
    currentTime = 0.f;
    // A speed of zero or less would never arrive; such a shot lands at once.
    time = speed > 0.f ? math::Magnitude(target - firePos) / speed : 0.f;
    hasFired = true;
}

void Projectile::Update() {
    if (!hasFired) return;
    // Capped at the flight time: 10 units at speed 20 give 0.5 s, so 0.25 s in, t is 0.5, and a
    // long frame still ends on the target.
    currentTime = std::clamp(currentTime + Time::DeltaTime(), 0.f, time);
    const float t = time > 0.f ? std::clamp(currentTime / time, 0.f, 1.f) : 1.f;
    node().SetPosition(firePos + (target - firePos) * t);
    if (t >= 1.f) AfterHit();
}

void Projectile::AfterHit() {
    Attackable* attackable = nullptr;
    if (hitTarget) {
        if (Collider* collider = targetHitCollider.Get())
            if (auto* pointer = collider->GetComponent<AttackablePointer>())
                attackable = pointer->Attackable();
    }
    // A target that is gone by the time the shot arrives takes nothing: the shot bursts there.
    if (attackable)
        attackable->ApplyBulletDamage(DamageAmount, ShooterInventory.Get(), target);
    else if (obstaclHitEffect)
        ParticlePool::Create(obstaclHitEffect, target, 1.f, true, true, 0.f);
    hasFired = false;
    node().SetActive(false);
}

void Projectile::OnDisable() {
    PooledComponent::OnDisable();
    // Keeps Update idle when the instance is reused, until Fire launches it again.
    hasFired = false;
}

void Projectile::Describe(Schema<Projectile>& s) {
    s.Base<PooledComponent>().Field("obstaclHitEffect", &Projectile::obstaclHitEffect);
}

}  // namespace holdout
