// The base component of everything with hit points. A hit lowers the hit points, raises
// DamageEvent and, at zero, ZeroHPEvent; every holder of the target listens to that and drops it.
#pragma once

#include <optional>

#include "combat/IDamagable.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class ParticleSystem;

class Damagable : public Component, public virtual IDamagable {
public:
    // ---- authored ----
    float maxHP = 0.f;
    bool isHealable = false;
    /// Played on every accepted hit; optional.
    Ref<ParticleSystem> damageParticle;

    // ---- run time ----
    /// Set to maxHP before the first frame.
    float currentHP = 0.f;
    /// The heal routine started by a hit. Once recorded it stays recorded (zero hit points stops
    /// the routine but keeps the record) until a kind clears it.
    std::optional<RoutineHandle> healRoutine;

    // ---- IDamagable ----
    float MaxHP() const override { return maxHP; }
    void SetMaxHP(float value) override { maxHP = value; }
    float CurrentHP() const override { return currentHP; }
    void SetCurrentHP(float value) override { currentHP = value; }
    bool HasDetected() const override { return hasDetected_; }
    void SetHasDetected(bool value) override { hasDetected_ = value; }
    bool IsHealable() const override { return isHealable; }
    void SetIsHealable(bool value) override { isHealable = value; }
    Node* Transform() const override { return GetNode(); }
    Action<IDamagable*, IInventory*>& ZeroHPEvent() override { return zeroHPEvent_; }
    Action<IDamagable*>& ReviveEvent() override { return reviveEvent_; }
    Action<float, IInventory*>& DamageEvent() override { return damageEvent_; }
    /// Hit points above zero.
    bool IsDamagable() const override { return currentHP > 0.f; }

    void OnStart() override;
    void ApplyDamage(float damageAmount, IInventory* damagerInventory) override;
    void OnZeroHP(IInventory* inventory) override;
    void Revive() override;

    static void Describe(Schema<Damagable>& s);

private:
    bool hasDetected_ = false;
    Action<IDamagable*, IInventory*> zeroHPEvent_;
    Action<IDamagable*> reviveEvent_;
    Action<float, IInventory*> damageEvent_;
};

}  // namespace holdout
