// The camera component: how the world is projected to the screen. The node's forward (+z) is the
// view direction. Viewport coordinates run 0..1 from the bottom-left; screen coordinates are
// pixels from the bottom-left; z of a projected point is its distance in front of the camera
// along the view direction. The left-handed world meets OpenGL's right-handed clip space only in
// ViewMatrix/ProjectionMatrix (a z flip), so nothing else needs to know.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"

namespace holdout {

class Camera : public Component {
public:
    static void Describe(Schema<Camera>& s);

    /// Vertical field of view in degrees.
    float fieldOfView = 40.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 400.f;
    glm::vec4 clearColor{0.58f, 0.78f, 0.92f, 1.f};
    bool orthographic = false;
    /// Half the view height in world units, when orthographic.
    float orthographicSize = 5.f;
    /// Layers drawn by this camera.
    LayerMask cullingMask{-1};
    /// Distance fog: none before fogStart, fogMax (0..1) of the fog colour from fogEnd on. The fog
    /// colour is the clear colour unless fogColor has alpha > 0.
    float fogStart = 28.f;
    float fogEnd = 90.f;
    float fogMax = 0.55f;
    glm::vec4 fogColor{0.f};
    /// Stands for a screen canvas, whose world space is screen pixels: it projects pixels straight
    /// onto the viewport and back. It draws nothing and is never Main.
    bool screenOverlay = false;

    /// The first live camera tagged "MainCamera", else the first live camera; null if none.
    static Camera* Main();
    /// Live cameras in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    /// Width over height of the screen.
    float Aspect() const;
    /// World point to viewport (0..1, y up, z = distance in front).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// World point to pixels from the bottom-left (z = distance in front).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// Viewport point (x, y in 0..1, z = distance in front) to the world.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    /// The ray from the near plane through a pixel (x, y from the bottom-left).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    /// World to OpenGL eye space (right-handed, looking down -z).
    glm::mat4 ViewMatrix() const;
    /// Eye space to clip space for the current screen aspect.
    glm::mat4 ProjectionMatrix() const;
    /// ProjectionMatrix() * ViewMatrix(), kept while the camera's pose, its fields and the
    /// screen's size stay the same (points are projected many times a frame).
    glm::mat4 ViewProjection() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::mat4 CameraToWorld() const;

    // What the kept view-projection was worked out from.
    mutable bool viewProjectionKept_ = false;
    mutable glm::mat4 viewProjection_{1.f};
    mutable glm::vec3 keptPosition_{0.f};
    mutable glm::quat keptRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec4 keptLens_{0.f};
    mutable bool keptOrthographic_ = false;
    mutable int keptWidth_ = 0;
    mutable int keptHeight_ = 0;
};

}  // namespace holdout
