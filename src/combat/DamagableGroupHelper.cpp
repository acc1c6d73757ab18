/*
 * Draws one yaw from the authored range at start and sets it as the node's whole rotation, with
 * pitch and roll zero.
 */
#include "combat/DamagableGroupHelper.h"

#include "platform/math/MathUtil.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"

namespace holdout {

void DamagableGroupHelper::OnStart() {
    const float yaw = Random::Range(rotationInWorldRange.x, rotationInWorldRange.y);
    node().SetRotation(math::Euler(0.f, yaw, 0.f));
}

}  // namespace holdout
