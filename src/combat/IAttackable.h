// A damageable target that can also be shot: the zombies and the player. It adds nothing of its
// own to IDamagable; Attackable is the component base that adds the shooting side.
#pragma once

#include "combat/IDamagable.h"

namespace holdout {

// Virtual, so that Attackable (a Damagable that is also an IAttackable) holds one IDamagable.
class IAttackable : public virtual IDamagable {};

}  // namespace holdout
