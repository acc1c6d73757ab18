// A billboard: after every frame's updates the node looks the way the main camera looks.
#pragma once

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
};

}  // namespace holdout
