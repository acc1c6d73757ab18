// Placed on every collider node of a target, so that a collider found by physics leads to its
// target.
#pragma once

#include "combat/Damagable.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class DamagablePointer : public Component {
public:
    /// Authored.
    Ref<holdout::Damagable> damagable;

    /// The target, or null when unset or destroyed.
    holdout::Damagable* Damagable() const { return damagable.Get(); }

    static void Describe(Schema<DamagablePointer>& s) { s.Field("damagable", &DamagablePointer::damagable); }
};

}  // namespace holdout
