// Projects a texture (a coloured circle or ring by default) along the node's forward onto whatever
// lies in its box: orthographic, orthographicSize is half the box's height (its width is that times
// aspectRatio), the node's scale is ignored. Surfaces facing away from the projector get nothing.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace holdout {

class DecalProjector : public Component {
public:
    static void Describe(Schema<DecalProjector>& s);

    float orthographicSize = 1.f;
    float aspectRatio = 1.f;
    float nearClipPlane = 0.f;
    float farClipPlane = 10.f;
    glm::vec4 color{1.f};
    /// Image key; the material's "_MainTex" wins when a material is set.
    std::string texture = "builtin:ring";
    /// Optional: "_MainTex" and "_Color" come from it (multiplied with `color`).
    Material* material = nullptr;
    /// Layers that receive nothing.
    LayerMask ignoreLayers{0};

    /// World to projector space: x, y in -1..1 across the box, z from near (0) to far (1).
    glm::mat4 WorldToProjector() const;
    /// The world box the projection can reach.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<DecalProjector*>& Live();
};

}  // namespace holdout
