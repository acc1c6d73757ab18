// A damageable target that answers every question of combat's target interface with a neutral
// value and raises nothing by itself: tests override the few parts they need.
#pragma once

#include "combat/IDamagable.h"

namespace holdout::testing {

// Carries three event objects and hands them out by reference, so handlers added through the
// interface stay attached as long as the target lives. The other answers are constants and the
// setters drop their argument: after SetCurrentHP(0) CurrentHP still reads 10, and ApplyDamage
// changes nothing. A test that needs health to move therefore overrides both the reader and the
// writer, and raises the protected events from its own subclass.
template <class Interface = IDamagable>
class TargetStandIn : public Interface {
public:
    Action<IDamagable*, IInventory*>& ZeroHPEvent() override { return zeroHP_; }
    Action<IDamagable*>& ReviveEvent() override { return revive_; }
    Action<float, IInventory*>& DamageEvent() override { return damage_; }
    float MaxHP() const override { return 10.f; }
    void SetMaxHP(float) override {}
    float CurrentHP() const override { return 10.f; }
    void SetCurrentHP(float) override {}
    bool IsDamagable() const override { return true; }
    float RewardPerHP() const override { return 0.f; }
    float ReviveTime() const override { return 0.f; }
    bool HasDetected() const override { return false; }
    void SetHasDetected(bool) override {}
    bool IsHealable() const override { return false; }
    void SetIsHealable(bool) override {}
    Node* Transform() const override { return nullptr; }
    void ApplyDamage(float, IInventory*) override {}
    void OnZeroHP(IInventory*) override {}
    int CalculateReward(float) override { return 0; }
    void Revive() override {}
    // The co_return makes this a coroutine, so the caller gets a Routine that heals nothing and
    // ends without waiting.
    Routine Heal() override { co_return; }
    TemplateRef<Tool> TargetTool() const override { return {}; }
    ScriptableInventoryItem* RewardItem() const override { return nullptr; }
    ScriptableInventoryItem* Item() const override { return nullptr; }

protected:
    Action<IDamagable*, IInventory*> zeroHP_;
    Action<IDamagable*> revive_;
    Action<float, IInventory*> damage_;
};

}  // namespace holdout::testing
