/*
 * Turns the node to the main camera's forward in LateUpdate, skipping the work while neither the
 * inputs nor the result have changed.
 */
#include "camera/CameraFacer.h"

#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

namespace holdout {

void CameraFacer::OnStart() {
    camera = Ref<Camera>(Camera::Main());
}

void CameraFacer::LateUpdate() {
    Camera* cam = camera.Get();
    if (!cam) return;
    Node& n = node();
    const glm::vec3 forward = cam->GetNode()->Forward();
    const glm::quat parent = n.Parent() ? n.Parent()->Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    if (turned_ && forward == lastForward_ && parent == lastParent_ && n.LocalRotation() == lastLocal_) return;
    n.SetForward(forward);
    turned_ = true;
    lastForward_ = forward;
    lastParent_ = parent;
    // Read back after the turn, so a rotation set elsewhere later fails the comparison and is
    // overwritten.
    lastLocal_ = n.LocalRotation();
}

}  // namespace holdout
