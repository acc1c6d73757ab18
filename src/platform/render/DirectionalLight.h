// The scene's sun: one directional light shining along its node's forward, with ambient light and a
// shadow map. Without one the renderer uses a warm default sun from the upper left.
#pragma once

#include <glm/glm.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class DirectionalLight : public Component {
public:
    static void Describe(Schema<DirectionalLight>& s);

    glm::vec4 color{1.f, 0.94f, 0.82f, 1.f};
    float intensity = 1.f;
    /// Light reaching every surface, shadowed or not.
    glm::vec4 ambientColor{0.50f, 0.55f, 0.64f, 1.f};
    bool shadows = true;
    /// 0: shadows invisible, 1: shadowed surfaces get ambient light only.
    float shadowStrength = 0.6f;

    /// The first live light, or null.
    static DirectionalLight* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace holdout
