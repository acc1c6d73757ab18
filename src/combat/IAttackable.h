// A damageable target that can also be shot: the zombies and the player.
#pragma once

#include "combat/IDamagable.h"

namespace holdout {

class IAttackable : public IDamagable {};

}  // namespace holdout
