// On the zombie's animated node: the clips' events call these, and they pass each one to the
// zombie's state that waits for it.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Zombie;

class ZombieAnimationEvent : public Component {
public:
    /// Authored.
    Ref<Zombie> zombie;

    /// The stand-up clip's end.
    void OnStandUpAnimEnd();
    /// The machete's impact.
    void OnAttack();
    /// The death clip's end: the body goes half a second later.
    void AfterDeath();
    /// The hit reaction's end.
    void AfterReactAnim();

    static void Describe(Schema<ZombieAnimationEvent>& s) {
        s.Field("zombie", &ZombieAnimationEvent::zombie);
    }
};

}  // namespace holdout
