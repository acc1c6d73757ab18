#include "player/InputManager.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Time.h"

namespace holdout {

namespace {

// The UI test is asked for the default pointer and for the first touch.
constexpr int kDefaultPointerId = -1;
constexpr int kFirstTouchId = 0;

Vec3 PointerOnScreen() {
    const Vec2 p = Input::PointerPosition();
    return Vec3(p.x, p.y, 0.f);
}

}  // namespace

void InputManager::OnCreate() {
    const float shorterSide = static_cast<float>(std::min(Input::ScreenWidth(), Input::ScreenHeight()));
    _maxDragRadius = _dragMax * shorterSide;
    _minDragRadius = _dragMin * shorterSide;
}

void InputManager::Update() {
    if (Input::GetPointerDown() && !Input::IsPointerOverUI(kDefaultPointerId) &&
        !Input::IsPointerOverUI(kFirstTouchId)) {
        _isTouching = true;
        OnTouchEvent.Invoke(true);
        centerPos_ = PointerOnScreen();
        handlePos_ = PointerOnScreen();
    }
    // A touch that began over the UI is ignored for its whole length.
    if (!_isTouching) return;
    if (!Input::GetPointer()) {
        isDragging_ = false;
        _isTouching = false;
        OnTouchEvent.Invoke(false);
        return;
    }

    const Vec3 pointer = PointerOnScreen();
    // Backends drop non-finite samples; one that got through anyway is skipped rather than steering.
    if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y)) return;
    handlePos_ = pointer;
    // In doubles: two finite points far apart (a broken script, a glitching device) have a
    // difference, and a square of it, beyond what a float holds. Whatever comes out is bounded by
    // the drag radius, or lies between two finite points, so it fits a float again.
    const glm::dvec2 v(static_cast<double>(handlePos_.x) - centerPos_.x,
                       static_cast<double>(handlePos_.y) - centerPos_.y);
    const double length = glm::length(v);
    const float r = static_cast<float>(std::min(length, static_cast<double>(_maxDragRadius)));
    const glm::dvec2 u = length > 1e-5 ? v / length : glm::dvec2(0.0);

    // Once dragging, the drag goes on until release even if the finger comes back to the centre.
    isDragging_ = isDragging_ || r >= _minDragRadius;
    if (!isDragging_) return;

    const Vec3 w(static_cast<float>(u.x * r), static_cast<float>(u.y * r), 0.f);
    if (_freeMove) {
        const double k = math::Clamp(_handleFollowSpeed * Time::DeltaTime(), 0.f, 1.f);
        const glm::dvec2 target(static_cast<double>(handlePos_.x) - w.x,
                                static_cast<double>(handlePos_.y) - w.y);
        const glm::dvec2 centre(centerPos_.x, centerPos_.y);
        const glm::dvec2 moved = centre + (target - centre) * k;
        centerPos_ = Vec3(static_cast<float>(moved.x), static_cast<float>(moved.y), centerPos_.z);
    }
    // Screen right is world +x and screen up is world +z, whatever the camera does.
    if (w.x != 0.f || w.y != 0.f) _worldDirection = math::Normalize(Vec3(w.x, 0.f, w.y));

    if (OnDragEvent.HasSubscribers())
        OnDragEvent.Invoke(_worldDirection, _distanceSensitive ? r / _maxDragRadius : 1.f);
}

void InputManager::Describe(Schema<InputManager>& s) {
    s.Field("_dragMin", &InputManager::_dragMin)
        .Field("_dragMax", &InputManager::_dragMax)
        .Field("_freeMove", &InputManager::_freeMove)
        .Field("_distanceSensitive", &InputManager::_distanceSensitive)
        .Field("_handleFollowSpeed", &InputManager::_handleFollowSpeed);
}

}  // namespace holdout
