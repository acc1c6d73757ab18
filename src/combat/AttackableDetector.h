// Turns the player's gun scan into reports of attackables added and removed: the damageable
// detector's rule (one claim per target, shared by every detector) for attackables.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class CharacterFOV;
class Collider;
class IAttackable;

class AttackableDetector : public Component {
public:
    /// Authored.
    Ref<CharacterFOV> fOV;
    /// (attackable, added): subscribed by the player's controller and its gun selector.
    Action<IAttackable*, bool> AttackableChangedEvent;

    void OnStart() override;
    virtual void OnAttackableEntered(Collider* collider);
    virtual void OnAttackableExited(Collider* collider);

    static void Describe(Schema<AttackableDetector>& s);
};

}  // namespace holdout
