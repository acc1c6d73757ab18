// The floating touch joystick: wherever a touch starts becomes the centre, and the drag away from
// it gives a direction on the ground plane and a strength. Runs every frame on the primary pointer.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace holdout {

class InputManager : public Component {
public:
    // ---- authored ----
    /// Drag length before dragging starts, as a fraction of the shorter screen side.
    float _dragMin = 0.f;
    /// Largest drag radius, as a fraction of the shorter screen side.
    float _dragMax = 0.f;
    /// The centre is pulled after the finger so the finger never stays beyond the largest radius.
    bool _freeMove = false;
    /// Magnitude is the clamped drag length over the largest radius; otherwise always 1.
    bool _distanceSensitive = false;
    /// Per second: how fast the centre follows the finger in free-move mode.
    float _handleFollowSpeed = 0.f;

    /// True when a touch the joystick accepted starts, false when it ends.
    Action<bool> OnTouchEvent;
    /// Every frame while dragging: unit direction on the ground plane (y = 0) and magnitude in [0, 1].
    Action<Vec3, float> OnDragEvent;

    /// Screen pixels, y up.
    const Vec3& CenterPos() const { return centerPos_; }
    void SetCenterPos(const Vec3& value) { centerPos_ = value; }
    /// Screen pixels, y up: where the pointer was last seen.
    const Vec3& HandlePos() const { return handlePos_; }
    void SetHandlePos(const Vec3& value) { handlePos_ = value; }
    /// From the moment the drag first reaches the minimum radius until the touch ends.
    bool IsDragging() const { return isDragging_; }
    void SetIsDragging(bool value) { isDragging_ = value; }
    bool IsTouching() const { return _isTouching; }
    float MaxDragRadius() const { return _maxDragRadius; }
    float MinDragRadius() const { return _minDragRadius; }
    /// The last non-zero drag direction.
    const Vec3& WorldDirection() const { return _worldDirection; }

    void OnCreate() override;
    void Update() override;

    static void Describe(Schema<InputManager>& s);

    /// Pixels.
    float _maxDragRadius = 0.f;
    float _minDragRadius = 0.f;
    Vec3 _worldDirection{0.f};
    bool _isTouching = false;

private:
    Vec3 centerPos_{0.f};
    Vec3 handlePos_{0.f};
    bool isDragging_ = false;
};

}  // namespace holdout
