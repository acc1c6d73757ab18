// Scrolls the texture of a line (the shelter's circle edge, a guide arrow) at a steady speed while
// the line is shown.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class MaterialTiling : public Component {
public:
    /// Texture offset per second.
    Vec2 Speed{0.f};
    /// The line on this node, found on creation.
    Ref<LineRenderer> Line;
    /// That line's own copy of its material.
    Ref<Material> TargetMat;
    /// The offset so far.
    Vec2 Current{0.f};

    void OnCreate() override;
    void Update() override;

    static void Describe(Schema<MaterialTiling>& s) { s.Field("Speed", &MaterialTiling::Speed); }
};

}  // namespace holdout
