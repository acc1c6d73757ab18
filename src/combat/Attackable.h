// The component base of every target that can be shot: a Damagable that may refuse to be
// targeted for a while (standing up, inside the shelter) and takes bullet hits at a point.
#pragma once

#include "combat/Damagable.h"
#include "combat/IAttackable.h"
#include "platform/math/MathTypes.h"

namespace holdout {

class Attackable : public Damagable, public IAttackable {
public:
    /// Whether it may be targeted and shot now.
    virtual bool IsAttackable() const = 0;
    /// A bullet hit at a world point.
    virtual void ApplyBulletDamage(float damageAmount, IInventory* damagerInventory,
                                   const Vec3& contactPoint) = 0;

    static void Describe(Schema<Attackable>& s) { s.Base<Damagable>(); }
};

}  // namespace holdout
