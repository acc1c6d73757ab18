// Anything with hit points that a character can find, hit and follow: the trees and rocks that
// are harvested and, through IAttackable, the zombies and the player. Characters keep targets in
// lists and let go of one when its ZeroHPEvent is raised.
#pragma once

#include "core/IDamagableEvents.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Action.h"
#include "platform/scene/Routine.h"

namespace holdout {

class IInventory;
class Node;
class ScriptableInventoryItem;
class Tool;

class IDamagable : public IDamagableEvents {
public:
    /// Full hit points.
    virtual float MaxHP() const = 0;
    virtual void SetMaxHP(float value) = 0;
    virtual float CurrentHP() const = 0;
    virtual void SetCurrentHP(float value) = 0;
    /// Whether a hit is accepted now.
    virtual bool IsDamagable() const = 0;
    /// Reward items per hit point of damage.
    virtual float RewardPerHP() const = 0;
    /// Seconds from zero hit points to revival.
    virtual float ReviveTime() const = 0;
    /// Set while some detector has claimed the target (one flag shared by every detector).
    virtual bool HasDetected() const = 0;
    virtual void SetHasDetected(bool value) = 0;
    /// Whether the target heals after being hit.
    virtual bool IsHealable() const = 0;
    virtual void SetIsHealable(bool value) = 0;
    /// The target's own node.
    virtual Node* Transform() const = 0;
    /// A hit from a damager whose inventory is given (may be null).
    virtual void ApplyDamage(float damageAmount, IInventory* danmagerInventory) = 0;
    /// Zero-hit-points handling; `inventory` is the damager's.
    virtual void OnZeroHP(IInventory* inventory) = 0;
    /// Turns a fractional reward into whole items (never negative).
    virtual int CalculateReward(float rewardAmount) = 0;
    virtual void Revive() = 0;
    /// The routine that heals the target after a hit.
    virtual Routine Heal() = 0;
    // ZeroHPEvent (target, damager's inventory) and ReviveEvent (target) come from IDamagableEvents.
    /// Raised with (damage, damager's inventory) for every accepted hit.
    virtual Action<float, IInventory*>& DamageEvent() = 0;
    /// The tool a harvester holds for this target; unset for none.
    virtual TemplateRef<Tool> TargetTool() const = 0;
    /// The item type damage yields, or null.
    virtual ScriptableInventoryItem* RewardItem() const = 0;
    /// The target's own kind (workers match it against the item they want), or null.
    virtual ScriptableInventoryItem* Item() const = 0;
};

}  // namespace holdout
