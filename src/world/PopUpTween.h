// The rise-and-grow both unlock-area panels play (the lock sign and the requested-items panel):
// a 3-vector tween of the position whose every step adds an extra height by progress and scales
// the panel between two scales.
#pragma once

#include <functional>
#include <memory>

#include "feedback/Tweener_Vector3.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Node;

struct PopUpTween {
    /// The running tween, or null.
    std::shared_ptr<Tweener_Vector3> tweener;
    Vec3 startScale{0.f};
    Vec3 endScale{1.f};

    /// Tweens `from` -> `to` over `seconds` along `posCurve` (empty: the line); each step hands
    /// `place` the position plus (0, extraHeight(t), 0) and the scale lerp(start, end, clamp01(t)).
    /// Without a tween driver the end pose is applied at once. `done` runs at the end.
    void Start(const Vec3& from, const Vec3& to, float seconds, const AnimationCurve& posCurve,
               const AnimationCurve* extraHeightCurve, std::function<void(const Vec3&, const Vec3&)> place,
               std::function<void()> done);
    /// Stops a running tween without its end.
    void Stop();
    bool IsRunning() const { return tweener != nullptr; }

private:
    std::function<void(const Vec3&, const Vec3&)> place_;
    std::function<void()> done_;
    AnimationCurve extra_;
    bool hasExtra_ = false;
};

}  // namespace holdout
