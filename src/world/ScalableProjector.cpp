/*
 * Multiplies the projector's size at creation by the node's largest world-scale axis.
 */
#include "world/ScalableProjector.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace holdout {

void ScalableProjector::OnCreate() {
    proj = Ref<DecalProjector>(GetComponent<DecalProjector>());
    if (DecalProjector* p = proj.Get()) originSize_ = p->orthographicSize;
}

void ScalableProjector::Update() {
    DecalProjector* p = proj.Get();
    if (!p) return;
    const glm::vec3 s = GetNode()->LossyScale();
    // Starting from originSize_ keeps scaling from compounding over frames: size 2 at scale (1, 3,
    // 2) stays 6.
    p->orthographicSize = originSize_ * std::max({s.x, s.y, s.z});
}

}  // namespace holdout
