// The tween driver: runs every tween as one of its routines and names each by a small index,
// reused first-released-first. A tween hands out its value at t = 0 in the frame it starts, at
// t = 1 last, and ends one frame after that.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "feedback/ITweenerType.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace holdout {

class Tweener : public Component {
public:
    /// Running tweens by index.
    std::map<int, RoutineHandle> tweenPool;
    /// Released indexes, oldest release first; the next tween takes the front one.
    std::deque<int> removedTweenIndexes;
    /// The next never-used index.
    int currentTweenIndex = 0;

    /// Starts `tween` (its first step runs inside this call) and returns its index. The driver
    /// keeps the tween alive until it ends or is stopped.
    virtual int StartTween(std::shared_ptr<ITweenerType> tween);
    /// Starts each in order; the indexes in the same order.
    virtual std::vector<int> StartTween(const std::vector<std::shared_ptr<ITweenerType>>& tweens);
    /// Stops the tween holding `index` without its end event or completion; nothing if none does.
    virtual void StopTween(int index);
    virtual void StopTween(const std::vector<int>& indexes);
    /// Releases `index` for reuse.
    virtual void RemoveLoop(int index);

    static void Describe(Schema<Tweener>&) {}

protected:
    Routine TweenLoop(std::shared_ptr<ITweenerType> tween);
    Routine TweenLoopPhysics(std::shared_ptr<ITweenerType> tween);

private:
    Routine Run(std::shared_ptr<ITweenerType> tween, bool physicsStep);
};

}  // namespace holdout
