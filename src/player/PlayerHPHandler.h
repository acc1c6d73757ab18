// The player's health: zombies' hits lower it, it heals over time after a pause since the last
// hit, and at zero the character dies and is revived after a while. Inside the shelter the player
// cannot be attacked. The player yields nothing to whoever hurts it.
#pragma once

#include "combat/Attackable.h"
#include "core/ParticlePool.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class PlayerShelterDetector;

class PlayerHPHandler : public Attackable {
public:
    // ---- authored ----
    /// Seconds from zero health to revival.
    float reviveTime = 6.f;
    /// Seconds after a hit before healing starts.
    float healDelay = 3.f;
    /// Seconds of healing per missing hit point.
    float healTimeFor1HP = 0.05f;
    /// The healing's shape over its duration (0..1 to 0..1).
    AnimationCurve healCurve;
    Ref<PlayerShelterDetector> shelterDetector;
    TemplateRef<ParticlePool> deathBloodParticle;
    /// Where death effects show.
    Ref<Node> deathPlace;

    /// Every healing step, with the new hit points.
    Action<float> HealingEvent;
    /// Healing has reached full health.
    Action<> AfterHealEvent;

    // ---- run time ----
    /// The pause of the current healing, made at every accepted hit.
    WaitForSeconds healWaitForSecond;
    WaitForEndOfFrame waitForEndOfFrame;
    /// Seconds of the current healing.
    float healDuration = 0.f;

    // ---- IDamagable / Attackable ----
    float RewardPerHP() const override { return 0.f; }
    float ReviveTime() const override { return reviveTime; }
    TemplateRef<Tool> TargetTool() const override { return {}; }
    ScriptableInventoryItem* RewardItem() const override { return nullptr; }
    ScriptableInventoryItem* Item() const override { return nullptr; }
    int CalculateReward(float) override { return 0; }
    bool IsAttackable() const override;
    /// Every hit restarts the healing from scratch.
    void ApplyDamage(float amount, IInventory* damagerInventory) override;
    /// Nothing shoots the player: a bullet is taken as a plain hit.
    void ApplyBulletDamage(float damageAmount, IInventory* damagerInventory,
                           const Vec3& contactPoint) override;
    void OnZeroHP(IInventory* inventory) override;
    Routine Heal() override;

    void OnStart() override;

    static void Describe(Schema<PlayerHPHandler>& s);
};

}  // namespace holdout
