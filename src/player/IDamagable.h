// Anything with hit points that a character can hit. Only the members the player's controller
// relies on are declared here; the zero-hit-points and revival notifications come from the core.
// The damageable targets themselves (resource nodes, the player's and the zombies' health)
// implement it.
#pragma once

#include "core/IDamagableEvents.h"

namespace holdout {

class IInventory;
class Node;

class IDamagable : public IDamagableEvents {
public:
    /// Whether a hit is accepted now (hit points above zero).
    virtual bool IsDamagable() const = 0;
    /// The target's own node.
    virtual Node* Transform() const = 0;
    /// A hit from a damager whose inventory is given (may be null).
    virtual void ApplyDamage(float damageAmount, IInventory* danmagerInventory) = 0;
};

}  // namespace holdout
