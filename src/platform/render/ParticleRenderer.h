// How the particle system on the same node looks: camera-facing squares of each particle's size
// and colour, textured (a soft dot by default) and blended normally or additively.
//   { "type": "ParticleRenderer", "texture": "builtin:softDot", "blend": "additive" }
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class ParticleRenderer : public Component {
public:
    enum class Blend : uint8_t { Alpha, Additive };

    static void Describe(Schema<ParticleRenderer>& s);

    /// Image key of each particle.
    std::string texture = "builtin:softDot";
    Blend blend = Blend::Alpha;
    /// Multiplies every particle's colour.
    glm::vec4 tint{1.f};
    /// Multiplies every particle's size.
    float sizeScale = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<ParticleRenderer*>& Live();
};

}  // namespace holdout
