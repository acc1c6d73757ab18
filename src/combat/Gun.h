// A gun is a tool that, while it is held, fires volleys on a timer from each of its muzzles at its
// current target. Each shot is aimed once, when it leaves the muzzle: a pooled projectile flies
// straight to the point decided then and either hurts the attackable the aim met or bursts on
// the obstacle in the way.
#pragma once

#include <vector>

#include "combat/Tool.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class HyperAudioEvent;

class IInventory;
class Node;
class Projectile;

class Gun : public Tool {
public:
    // ---- authored ----
    /// Units per second of its projectiles.
    float projectileSpeed = 20.f;
    /// Seconds between shots.
    float rate = 1.f;
    /// Seconds from the start of a volley to its shots.
    float shootAnimationDelay = 0.f;
    /// Firing points; a gun has at least one.
    std::vector<Ref<Node>> muzzles;
    TemplateRef<Projectile> projectileTemplate;
    /// What a shot can meet: targets and obstacles.
    LayerMask validContactLayers;

    // ---- set by the holder ----
    /// The layers that count as a hit on the target.
    int targetLayer = 0;
    Ref<Node> target;
    /// Handed to the damage of every shot; may be unset. A shooter gone meanwhile is passed as none.
    Ref<IInventory> ShooterInventory;

    // ---- run time ----
    /// The last aiming ray's hit.
    RaycastHit projectileHit;
    WaitForSeconds shootDelay;
    WaitForSeconds shootAnimDelay;
    /// Raised at the start of each volley.
    Action<> BeforeShootEvent;
    /// Raised after each volley.
    Action<> AfterShootEvent;
    /// The sound of each volley; null: silent.
    HyperAudioEvent* shotAudio = nullptr;

    float Rate() const { return rate; }

    /// An activated instance from the template's pool, aiming at nothing; null for an unset template.
    static Gun* Create(const TemplateRef<Gun>& tmpl);
    void SetGunData(int targetLayerMask, IInventory* shooterInventory);
    void SetTargetData(Node* newTarget);
    /// Starts the volley loop on the gun; it runs until the gun's node is deactivated.
    void StartShooting();

    void OnCreate() override;
    void OnStart() override;
    virtual Routine ShootLoop();
    /// One shot from `muzzle`: aimed, and fired unless the aim meets nothing.
    virtual void Shoot(Node* muzzle);
    /// Casts from the muzzle toward `targetPos` as far as it lies; the hit lands in projectileHit.
    virtual bool RayCastToTarget(Node* muzzle, const Vec3& targetPos);

    static void Describe(Schema<Gun>& s);

protected:
    /// The waits follow the authored times. A gun taken from its pool fires in the same frame,
    /// before its first-frame step, so they are made on creation as well.
    void MakeWaits();
};

}  // namespace holdout
