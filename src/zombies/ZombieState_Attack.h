// The zombie's attack: it faces its target and swings the machete; each swing's impact event
// hurts the target. It follows again once the target steps out of range.
#pragma once

#include "platform/authoring/Schema.h"
#include "zombies/ZombieState.h"

namespace holdout {

class ZombieState_Attack : public ZombieState {
public:
    /// The swing's playback speed, before a random factor of 1 to 1.6.
    float attackSpeed = 1.f;
    /// Hit points one swing removes.
    int attackDamage = 10;

    /// The swing's impact: the target takes the damage.
    void Attack();

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static void Describe(Schema<ZombieState_Attack>& s);
};

}  // namespace holdout
