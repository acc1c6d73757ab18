/*
 * Turns its node each frame to the main camera's forward direction, skipping the turn when no
 * camera exists.
 */
#include "camera/CameraFacer.h"

#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

namespace holdout {

void CameraFacer::OnStart() {
    camera = Ref<Camera>(Camera::Main());
}

void CameraFacer::LateUpdate() {
    if (Camera* cam = camera.Get()) node().SetForward(cam->GetNode()->Forward());
}

}  // namespace holdout
