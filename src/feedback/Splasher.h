// The splash driver: runs every splash as one of its routines, one step per frame, and names each
// by a small index, reused first-released-first. A splash applies t = 0 in the frame it starts,
// t = 1 last, and ends one frame after that; an ending splash frees its index before its end
// handlers run.
#pragma once

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "feedback/ISplashLerper.h"
#include "feedback/ISplashObject.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace holdout {

class Splasher : public Component {
public:
    /// Running splashes by index.
    std::unordered_map<int, RoutineHandle> splashPool;
    /// Released indexes, oldest release first; the next splash takes the front one.
    std::deque<int> removedSplashIndexes;
    /// The next never-used index.
    int currentSplashIndex = 0;

    /// Starts `lerper` on `splashObject` (its first step runs inside this call); its index, or
    /// -1 (nothing started) without a lerper or object. A duration of 0 or less applies t = 1 in
    /// the first step and ends a frame later.
    virtual int StartSplash(std::shared_ptr<ISplashLerper> lerper, ISplashObject* splashObject);
    /// Starts each in order; the indexes in the same order.
    virtual std::vector<int> StartSplash(const std::vector<std::shared_ptr<ISplashLerper>>& lerpers,
                                         ISplashObject* splashObject);
    /// Stops splash `index` if it runs and `splashObject` holds it: no end callbacks, the index is
    /// released. The object's own list is left alone.
    virtual void StopSplash(int index, ISplashObject* splashObject);
    virtual void StopSplash(const std::vector<int>& indexes, ISplashObject* splashObject);
    /// Releases `index` for reuse and forgets its routine.
    virtual void RemoveLoop(int index);

    static void Describe(Schema<Splasher>&) {}

protected:
    Routine SplashLoop(std::shared_ptr<ISplashLerper> lerper, ISplashObject* splashObject);
};

}  // namespace holdout
