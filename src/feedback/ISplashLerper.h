// What the splash driver needs of one interpolation: its index, its duration, a step at progress
// t, its start and end, and three optional notifications.
#pragma once

#include "platform/scene/Action.h"

namespace holdout {

class ISplashLerper;
class ISplashObject;

/// Raised with the progress t of every step.
using SplashLoopAction = Action<float>;
/// Raised with the lerper and the object it moves, at the first step or at the end.
using SplashLerperAction = Action<ISplashLerper*, ISplashObject*>;

class ISplashLerper {
public:
    virtual ~ISplashLerper() = default;
    /// The index under which the driver runs it.
    virtual int SplashIndex() const = 0;
    virtual void SetSplashIndex(int index) = 0;
    /// Seconds; expected positive.
    virtual float Duratrion() const = 0;
    /// Applies progress t (0 in the starting frame, exactly 1 last).
    virtual void OnSplashLoop(float t) = 0;
    virtual void OnSplashEnd() = 0;
    virtual void OnSplashStart() = 0;
    virtual SplashLoopAction& SplashLoopEvent() = 0;
    virtual SplashLerperAction& SplashStartEvent() = 0;
    virtual SplashLerperAction& SplashEndEvent() = 0;
};

}  // namespace holdout
