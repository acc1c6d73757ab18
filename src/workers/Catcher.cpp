/*
 * Keeps two lists, the catchables in range and those being caught, and runs a frame loop while the
 * range holds something. Entering adds to the range and starts the loop, which asks the catchables
 * in turn to start a catch and lists those that accept. A catchable leaves both lists by exiting
 * the range or through CatchingCompleted, which it calls back when its catch ends. The started and
 * ended events are derived from the size of the catching list.
 */
#include "workers/Catcher.h"

#include <algorithm>

#include "workers/ICatchable.h"

namespace holdout {

namespace {
bool Erase(std::vector<ICatchable*>& list, ICatchable* catchable) {
    auto it = std::find(list.begin(), list.end(), catchable);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

void Catcher::CatchableEnter(ICatchable* catchable) {
    if (!catchable) return;
    catchable->StartChasing(this);
    inRangeCatchables.push_back(catchable);
    // A loop whose range emptied this frame may not have noticed yet: it goes on serving.
    if (inRangeCatchables.size() == 1 && !catchingRoutine_.IsRunning())
        catchingRoutine_ = StartRoutine(CatchingLoop());
}

void Catcher::CatchableExit(ICatchable* catchable) {
    if (!catchable) return;
    catchable->StopChasing(this);
    Erase(inRangeCatchables, catchable);
    // StopCatching returns true only if this catcher's own catch was running, so the cancel hook
    // is skipped for a catchable it was merely chasing.
    if (catchable->StopCatching(this)) OnCatchingCanceled(catchable);
    if (inRangeCatchables.empty()) StopRoutine(catchingRoutine_);
}

Routine Catcher::CatchingLoop() {
    while (!inRangeCatchables.empty()) {
        // CatchingCompleted can erase from inRangeCatchables while StartCatching is still on the
        // stack, and that would invalidate iterators over the list itself.
        scratch_.assign(inRangeCatchables.begin(), inRangeCatchables.end());
        for (ICatchable* catchable : scratch_) {
            if (!CanCatch()) break;
            // One that left or was caught earlier in this step is no longer in range.
            if (std::find(inRangeCatchables.begin(), inRangeCatchables.end(), catchable) ==
                inRangeCatchables.end())
                continue;
            // A catch of no duration completes inside StartCatching and has left the range.
            if (catchable->StartCatching(this) &&
                std::find(inRangeCatchables.begin(), inRangeCatchables.end(), catchable) !=
                    inRangeCatchables.end())
                OnCatchingStarted(catchable);
        }
        // A catchable that refused stays in range and is asked again next frame, for instance once
        // another catcher has let it go.
        co_await EndOfFrame();
    }
}

void Catcher::OnCatchingStarted(ICatchable* catchable) {
    catchingCatchables.push_back(catchable);
    OnCatchingStateChanged();
}

void Catcher::OnCatchingCanceled(ICatchable* catchable) {
    Erase(catchingCatchables, catchable);
    OnCatchingStateChanged();
}

void Catcher::CatchingCompleted(ICatchable* catchable) {
    Erase(inRangeCatchables, catchable);
    // Finds nothing when the catch completed inside StartCatching, since the catchable was not
    // listed yet; Erase then just returns false.
    Erase(catchingCatchables, catchable);
    if (CatchingCompletedEvent.HasSubscribers()) CatchingCompletedEvent.Invoke(catchable);
    OnCatchingStateChanged();
}

void Catcher::OnCatchingStateChanged() {
    if (catchingCatchables.size() == 1 && ChasingStartedEvent.HasSubscribers()) ChasingStartedEvent.Invoke();
    if (catchingCatchables.empty() && ChasingEndEvent.HasSubscribers()) ChasingEndEvent.Invoke();
}

void Catcher::OnDestroy() {
    CatchingCompletedEvent.Clear();
    ChasingStartedEvent.Clear();
    ChasingEndEvent.Clear();
}

}  // namespace holdout
