// One shot in flight: pooled, it moves in a straight line at a fixed speed from the muzzle to the
// point decided when it was fired (no physics of its own) and, on arrival, hurts the attackable
// its aim met or bursts where it struck.
#pragma once

#include "core/ParticlePool.h"
#include "core/PooledComponent.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Collider;
class IInventory;

class Projectile : public PooledComponent {
public:
    /// Authored; optional: the burst where a shot meets an obstacle.
    TemplateRef<ParticlePool> obstaclHitEffect;

    // ---- the shot ----
    Ref<Collider> targetHitCollider;
    Vec3 firePos{0.f};
    Vec3 target{0.f};
    float speed = 0.f;
    /// Seconds of the flight.
    float time = 0.f;
    float currentTime = 0.f;
    bool hasFired = false;
    /// Whether the aim met the target's layer: the shot hurts on arrival.
    bool hitTarget = false;
    float DamageAmount = 0.f;
    /// The shooter's inventory, handed to the damage; may be unset. A shooter gone while the shot
    /// flies is passed as none (a kill without a killer).
    Ref<IInventory> ShooterInventory;

    /// An activated instance from the template's pool; null for an unset template.
    static Projectile* Create(const TemplateRef<Projectile>& tmpl, IInventory* shooterInventory);
    void SetShotData(Collider* hitCollider, const Vec3& from, const Vec3& to, float shotSpeed,
                     float damageAmount, bool hurts);
    /// Puts the projectile at its fire point and launches it.
    void Fire();
    /// The arrival: damage or burst, then back to the pool.
    void AfterHit();

    void Update() override;
    /// A projectile disabled in flight forgets that it was flying.
    void OnDisable() override;

    static void Describe(Schema<Projectile>& s);
};

}  // namespace holdout
