/*
 * Keeps the list of enabled cameras and converts between world points, viewport points and pixels
 * from the node's pose and the lens fields. World points go out through the cached
 * view-projection; the way back rebuilds the point from the lens and CameraToWorld, so a change to
 * the projection must be made in both directions. The screen methods only rescale by the pixel
 * size and pass on to the viewport ones. Overlay cameras skip the lens both ways.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Screen.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {
// Pointers in enable order, not owned. The list is created on the first call, so it does not
// depend on the initialization order of other statics.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::Describe(Schema<Camera>& s) {
    s.Field("fieldOfView", &Camera::fieldOfView)
        .Field("screenOverlay", &Camera::screenOverlay)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearColor", &Camera::clearColor)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd)
        .Field("fogMax", &Camera::fogMax)
        .Field("fogColor", &Camera::fogColor);
}

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(LiveCameras(), this);
}

const std::vector<Camera*>& Camera::AllCameras() {
    return LiveCameras();
}

Camera* Camera::Main() {
    const auto& all = LiveCameras();
    for (Camera* c : all)
        if (!c->screenOverlay && c->GetNode()->CompareTag("MainCamera")) return c;
    // Runs only after the whole list held no tagged camera, so a tagged one wins even over cameras
    // enabled before it.
    for (Camera* c : all)
        if (!c->screenOverlay) return c;
    return nullptr;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

// Uses position and rotation alone: the node's scale is left out, so it cannot stretch the view.
glm::mat4 Camera::CameraToWorld() const {
    const Node* n = GetNode();
    return glm::translate(glm::mat4(1.f), n->Position()) * glm::mat4_cast(n->Rotation());
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera looks along +z of the left-handed world; OpenGL's eye looks down -z.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(CameraToWorld());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Near stays above zero and far beyond near because the projection divides by their
    // difference, and a perspective depth range cannot start at the eye.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * Aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)), Aspect(), n, f);
}

glm::mat4 Camera::ViewProjection() const {
    const Node* n = GetNode();
    const glm::vec3 position = n->Position();
    const glm::quat rotation = n->Rotation();
    const glm::vec4 lens(fieldOfView, nearClipPlane, farClipPlane, orthographicSize);
    const int width = Screen::Width(), height = Screen::Height();
    // The key must cover every input of both matrices: a new field read by ProjectionMatrix has to
    // be compared here and stored below, or a stale matrix is returned. Width and height stand in
    // for the aspect.
    if (viewProjectionKept_ && position == keptPosition_ && rotation == keptRotation_ && lens == keptLens_ &&
        orthographic == keptOrthographic_ && width == keptWidth_ && height == keptHeight_)
        return viewProjection_;
    viewProjection_ = ProjectionMatrix() * ViewMatrix();
    viewProjectionKept_ = true;
    keptPosition_ = position;
    keptRotation_ = rotation;
    keptLens_ = lens;
    keptOrthographic_ = orthographic;
    keptWidth_ = width;
    keptHeight_ = height;
    return viewProjection_;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    // On an 800x600 screen, pixel (400, 150) gives (0.5, 0.25); the fixed z of 1 counts as in
    // front.
    if (screenOverlay) return glm::vec3(glm::vec2(world) / Screen::Size(), 1.f);
    glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.f);
    const Node* node = GetNode();
    float depth = glm::dot(world - node->Position(), node->Forward());
    // In perspective w is zero on the plane through the eye, where no projection exists, so the
    // viewport centre is returned. Behind the eye w is negative and x, y come out mirrored;
    // callers tell by the negative depth.
    if (std::abs(clip.w) < 1e-12f) return glm::vec3(0.5f, 0.5f, depth);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec3(ndc * 0.5f + 0.5f, depth);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
    if (screenOverlay) return glm::vec3(glm::vec2(vp) * Screen::Size(), 0.f);
    glm::vec2 ndc = glm::vec2(vp) * 2.f - 1.f;
    glm::vec3 local;
    if (orthographic) {
        local = glm::vec3(ndc.x * orthographicSize * Aspect(), ndc.y * orthographicSize, vp.z);
    } else {
        // Half the view height at distance 1. With a 90 degree field t is 1, so at aspect 2
        // viewport (1, 1, 3) becomes local (6, 3, 3).
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = glm::vec3(ndc.x * t * Aspect() * vp.z, ndc.y * t * vp.z, vp.z);
    }
    return glm::vec3(CameraToWorld() * glm::vec4(local, 1.f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    return glm::vec3(s.x / static_cast<float>(Screen::Width()), s.y / static_cast<float>(Screen::Height()),
                     s.z);
}
glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    return glm::vec3(v.x * static_cast<float>(Screen::Width()), v.y * static_cast<float>(Screen::Height()),
                     v.z);
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
    // At distance 0 every perspective viewport point falls on the eye, so the ray starts at the
    // same clamped near distance the projection uses.
    float n = std::max(nearClipPlane, 1e-4f);
    Ray r;
    r.origin = ViewportToWorldPoint(glm::vec3(vp, n));
    if (orthographic) {
        r.direction = GetNode()->Forward();
    } else {
        glm::vec3 far = ViewportToWorldPoint(glm::vec3(vp, n + 1.f));
        r.direction = glm::normalize(far - r.origin);
    }
    return r;
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
    glm::vec3 vp = ScreenToViewportPoint(glm::vec3(s, 0.f));
    return ViewportPointToRay(glm::vec2(vp));
}

}  // namespace holdout
