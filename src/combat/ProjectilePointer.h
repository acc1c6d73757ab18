// Leads from a projectile's graphic back to its projectile.
#pragma once

#include "combat/Projectile.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class ProjectilePointer : public Component {
public:
    /// Authored.
    Ref<holdout::Projectile> projectile;

    holdout::Projectile* Projectile() const { return projectile.Get(); }

    static void Describe(Schema<ProjectilePointer>& s) {
        s.Field("projectile", &ProjectilePointer::projectile);
    }
};

}  // namespace holdout
