/*
 * Fires timed volleys at a target the holder supplies. The holder takes a gun with Create, gives
 * it a layer mask, an inventory and a target, then calls StartShooting. The loop passes each
 * muzzle to Shoot, which casts a ray and turns the result left in projectileHit into a projectile.
 * The target is read again for every shot, so it can change while the loop runs.
 */
#include "combat/Gun.h"

#include "combat/Projectile.h"
#include "inventory/IInventory.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "services/HyperAudioEvent.h"

namespace holdout {

namespace {
// Shots are aimed at this height over the target's ground point: the middle of a character.
constexpr float kAimHeight = 1.f;
}  // namespace

Gun* Gun::Create(const TemplateRef<Gun>& tmpl) {
    Gun* gun = PooledComponent::Get(tmpl, true);
    // A reused gun could still hold its last target; the mask and inventory are left to
    // SetGunData.
    if (gun) gun->target.Reset();
    return gun;
}

void Gun::SetGunData(int targetLayerMask, IInventory* shooterInventory) {
    targetLayer = targetLayerMask;
    ShooterInventory = Ref<IInventory>(shooterInventory);
}

void Gun::SetTargetData(Node* newTarget) {
    target = Ref<Node>(newTarget);
}

void Gun::StartShooting() {
    StartRoutine(ShootLoop());
}

void Gun::MakeWaits() {
    shootDelay = WaitForSeconds(rate);
    shootAnimDelay = WaitForSeconds(shootAnimationDelay);
}

void Gun::OnCreate() {
    Tool::OnCreate();
    MakeWaits();
}

void Gun::OnStart() {
    Tool::OnStart();
    MakeWaits();
}

// Both waits add up: with rate 1 and shootAnimationDelay 0.25, volleys come 1.25 seconds apart.
Routine Gun::ShootLoop() {
    for (;;) {
        BeforeShootEvent.Invoke();
        co_await shootAnimDelay;
        // By index: a shot's handlers must not be able to pull the list from under the loop.
        for (size_t i = 0; i < muzzles.size(); ++i) Shoot(muzzles[i].Get());
        if (shotAudio) shotAudio->PlayClip();
        AfterShootEvent.Invoke();
        co_await shootDelay;
    }
}

bool Gun::RayCastToTarget(Node* muzzle, const Vec3& targetPos) {
    const Vec3 origin = muzzle->Position();
    const Vec3 toTarget = targetPos - origin;
    const float distance = math::Magnitude(toTarget);
    // A muzzle exactly at the aim point gives the ray no direction, so this counts as meeting
    // nothing.
    if (distance <= 0.f) return false;
    return Physics::Raycast(origin, toTarget, distance, validContactLayers.value, projectileHit);
}

void Gun::Shoot(Node* muzzle) {
    Node* aimed = target.Get();
    if (!muzzle || !aimed) return;
    const Vec3 ground = aimed->Position();
    const Vec3 aimPoint(ground.x, kAimHeight, ground.z);
    if (!RayCastToTarget(muzzle, aimPoint)) return;
    Collider* met = projectileHit.collider;
    // targetLayer is a bit mask: a collider on layer 3 counts when the mask contains 8.
    const bool hitTarget = met && (targetLayer & (1 << met->GetNode()->Layer())) != 0;
    Projectile* projectile = Projectile::Create(projectileTemplate, ShooterInventory.Get());
    if (!projectile) return;
    // A target is shot at its aim point, an obstacle where the ray met it.
    projectile->SetShotData(met, muzzle->Position(), hitTarget ? aimPoint : projectileHit.point,
                            projectileSpeed, static_cast<float>(Damage()), hitTarget);
    projectile->Fire();
}

void Gun::Describe(Schema<Gun>& s) {
    s.Base<Tool>()
        .Field("projectileSpeed", &Gun::projectileSpeed)
        .Field("rate", &Gun::rate)
        .Field("shootAnimationDelay", &Gun::shootAnimationDelay)
        .Field("muzzles", &Gun::muzzles)
        .Field("projectileTemplate", &Gun::projectileTemplate)
        .Field("validContactLayers", &Gun::validContactLayers)
        .Field("shotAudio", &Gun::shotAudio);
}

}  // namespace holdout
