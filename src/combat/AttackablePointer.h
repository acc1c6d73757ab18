// Placed on every collider node of an attackable, so that a collider found by a scan or a shot
// leads to the attackable behind it.
#pragma once

#include "combat/Attackable.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class AttackablePointer : public Component {
public:
    /// Authored.
    Ref<holdout::Attackable> attackable;

    /// The attackable, or null when unset or destroyed.
    holdout::Attackable* Attackable() const { return attackable.Get(); }

    static void Describe(Schema<AttackablePointer>& s) {
        s.Field("attackable", &AttackablePointer::attackable);
    }
};

}  // namespace holdout
