// The follow camera's settings: where it sits relative to what it follows, how it looks at it and
// how softly it gets there. Authored inside the camera and inside camera targets.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"

namespace holdout {

/// Axes of an offset or a rotation: the world's, or the followed node's.
enum class CameraSpace : int { World = 0, Self = 1 };

struct CameraFollowProperties {
    CameraSpace positionSpace = CameraSpace::World;
    /// Units; the camera's position relative to the followed node.
    Vec3 positionOffset{0.f};
    CameraSpace rotationSpace = CameraSpace::World;
    /// Euler angles in degrees; added to the followed node's own when rotationSpace is Self.
    Vec3 rotation{0.f};
    /// Vertical field of view in degrees.
    float fov = 40.f;
    /// Seconds to settle position, rotation and field of view.
    float smoothTime = 0.f;
    /// Seconds to settle position and rotation while a focus change is still far away.
    float panSmoothTime = 0.f;

    CameraSpace PositionSpace() const { return positionSpace; }
    void SetPositionSpace(CameraSpace value) { positionSpace = value; }
    const Vec3& PositionOffset() const { return positionOffset; }
    void SetPositionOffset(const Vec3& value) { positionOffset = value; }
    CameraSpace RotationSpace() const { return rotationSpace; }
    void SetRotationSpace(CameraSpace value) { rotationSpace = value; }
    const Vec3& Rotation() const { return rotation; }
    void SetRotation(const Vec3& value) { rotation = value; }
    float Fov() const { return fov; }
    void SetFov(float value) { fov = value; }
    float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float value) { smoothTime = value; }
    float PanSmoothTime() const { return panSmoothTime; }

    static void Describe(Schema<CameraFollowProperties>& s) {
        s.Field("positionSpace", &CameraFollowProperties::positionSpace)
            .Field("positionOffset", &CameraFollowProperties::positionOffset)
            .Field("rotationSpace", &CameraFollowProperties::rotationSpace)
            .Field("rotation", &CameraFollowProperties::rotation)
            .Field("fov", &CameraFollowProperties::fov)
            .Field("smoothTime", &CameraFollowProperties::smoothTime)
            .Field("panSmoothTime", &CameraFollowProperties::panSmoothTime);
    }
};

}  // namespace holdout
