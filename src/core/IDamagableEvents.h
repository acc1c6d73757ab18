// What the core needs of a damageable target: its zero-hit-points and revival notifications.
// The target interface itself belongs to combat, which derives it from this one, so the core can
// keep a registry of targets without knowing anything else about them.
#pragma once

#include "platform/scene/Action.h"

namespace holdout {

class IDamagable;
class IInventory;

class IDamagableEvents {
public:
    virtual ~IDamagableEvents() = default;
    /// Raised with (target, the damager's inventory or null) when the target's hit points reach zero.
    virtual Action<IDamagable*, IInventory*>& ZeroHPEvent() = 0;
    /// Raised with the target when it revives.
    virtual Action<IDamagable*>& ReviveEvent() = 0;
};

}  // namespace holdout
