// Keeps a projected decal (the shelter's circle) as large as its node: the projector's size
// follows the largest axis of the node's world scale.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/render/DecalProjector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class ScalableProjector : public Component {
public:
    /// The projector on the same node.
    Ref<DecalProjector> proj;

    /// The projector's orthographic size when the component was created.
    float OriginSize() const { return originSize_; }

    void OnCreate() override;
    void Update() override;

    static void Describe(Schema<ScalableProjector>&) {}

private:
    float originSize_ = 0.f;
};

}  // namespace holdout
