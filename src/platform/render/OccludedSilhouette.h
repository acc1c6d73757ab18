// Keeps a character in sight behind scenery: where something stands between the camera and the
// node's meshes (its children's included), their shape shows through it in a flat colour. Where
// the character is in plain view nothing extra is drawn.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class OccludedSilhouette : public Component {
public:
    static void Describe(Schema<OccludedSilhouette>& s);

    /// The colour of the hidden shape; its alpha is how strongly it shows over what covers it.
    glm::vec4 color{0.35f, 0.6f, 1.f, 0.7f};

    void OnEnable() override;
    void OnDisable() override;
    /// Silhouettes that are enabled on active nodes.
    static const std::vector<OccludedSilhouette*>& Live();
};

}  // namespace holdout
