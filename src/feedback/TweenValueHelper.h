// What one tween interpolates: from, to, how long, along which curve, and whom it tells.
#pragma once

#include "platform/math/AnimationCurve.h"
#include "platform/scene/Delegate.h"

namespace holdout {

template <class T>
struct TweenValueHelper {
    T from{};
    T to{};
    /// Seconds; expected to be positive.
    float time = 0.f;
    /// Seconds passed, as last reported to the tween.
    float currentTime = 0.f;
    /// Progress last reported, 0..1.
    float t = 0.f;
    /// Advance by the physics step length instead of the frame step (still once per frame).
    bool usePhysix = false;
    /// Over [0, 1]; the line (0, 0) -> (1, 1) when none was given.
    AnimationCurve curve = AnimationCurve::Identity();
    /// Receives every intermediate value; may be unset.
    Delegate<void(T)> tweenAction;
    /// Called once when the tween ends (not when it is stopped); may be unset.
    Delegate<void()> onCompleteAction;

    TweenValueHelper() = default;
    /// An empty `curve` means the straight line.
    TweenValueHelper(const T& from_, const T& to_, float time_, bool usePhysix_ = false,
                     AnimationCurve curve_ = {}, Delegate<void(T)> tweenAction_ = {},
                     Delegate<void()> onCompleteAction_ = {})
        : from(from_),
          to(to_),
          time(time_),
          usePhysix(usePhysix_),
          curve(curve_.IsEmpty() ? AnimationCurve::Identity() : std::move(curve_)),
          tweenAction(std::move(tweenAction_)),
          onCompleteAction(std::move(onCompleteAction_)) {}
};

}  // namespace holdout
