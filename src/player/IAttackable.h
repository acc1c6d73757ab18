// Marks damageable targets that can be shot (the zombies and the player).
#pragma once

#include "player/IDamagable.h"

namespace holdout {

class IAttackable : public IDamagable {};

}  // namespace holdout
