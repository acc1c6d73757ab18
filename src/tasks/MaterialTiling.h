// Scrolls the texture of an arrow line along it, so the arrows seem to walk toward the target.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace holdout {

class MaterialTiling : public Component {
public:
    /// Texture offset change per second.
    Vec2 Speed{0.f};
    /// The line renderer on the same node, found on creation.
    LineRenderer* Line = nullptr;
    /// That renderer's own material.
    Material* TargetMat = nullptr;
    Vec2 Current{0.f};

    void OnCreate() override;
    void Update() override;

    static void Describe(Schema<MaterialTiling>& s) { s.Field("Speed", &MaterialTiling::Speed); }
};

}  // namespace holdout
