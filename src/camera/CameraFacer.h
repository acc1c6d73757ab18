// A billboard: after every frame's updates the node looks the way the main camera looks.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Camera;

class CameraFacer : public Component {
public:
    /// The scene's main camera, found before the first frame.
    Ref<Camera> camera;

    void OnStart() override;
    void LateUpdate() override;

    static void Describe(Schema<CameraFacer>&) {}

private:
    // What the last turn was worked out from, and what it gave: while the camera looks the same
    // way, the parent is turned the same and nothing else turned the node, turning it again would
    // give the same rotation.
    bool turned_ = false;
    glm::vec3 lastForward_{0.f};
    glm::quat lastParent_{1.f, 0.f, 0.f, 0.f};
    glm::quat lastLocal_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace holdout
