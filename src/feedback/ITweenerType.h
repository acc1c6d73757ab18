// What the tween driver needs of a tween, whatever value it interpolates.
#pragma once

#include "platform/scene/Delegate.h"

namespace holdout {

class ITweenerType {
public:
    using LoopCallback = Delegate<void(float, float)>;
    using TweenCallback = Delegate<void(ITweenerType*)>;

    virtual ~ITweenerType() = default;

    /// Set by the driver when the tween starts; keep it to stop the tween.
    virtual int TweenIndex() const = 0;
    virtual void SetTweenIndex(int index) = 0;
    /// Seconds.
    virtual float Duration() const = 0;
    virtual void SetDuration(float seconds) = 0;
    virtual bool UsePhysicsLoop() const = 0;
    virtual void SetUsePhysicsLoop(bool value) = 0;
    virtual void OnTweenStrat() = 0;
    /// Calls the completion action, then drops the tween's values: it cannot be restarted.
    virtual void OnTweenEnd() = 0;
    /// Seconds passed and progress (0..1) of this step.
    virtual void OnTweenLoop(float currentPassedTime, float t) = 0;
    /// Raised every step with (seconds passed, progress) before OnTweenLoop; may be unset.
    virtual const LoopCallback& TweenLoopEvent() const = 0;
    virtual void SetTweenLoopEvent(LoopCallback callback) = 0;
    /// Raised at the first step; may be unset.
    virtual const TweenCallback& TweenStartEvent() const = 0;
    virtual void SetTweenStartEvent(TweenCallback callback) = 0;
    /// Raised when the tween ends (not when it is stopped); may be unset.
    virtual const TweenCallback& TweenEndEvent() const = 0;
    virtual void SetTweenEndEvent(TweenCallback callback) = 0;
};

}  // namespace holdout
