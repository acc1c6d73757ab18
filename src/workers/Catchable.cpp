/*
 * Tracks the chasers of one object and runs at most one timed catch on it. OnStartCatching claims
 * the object for a catcher and starts CatchingProgress, which advances frame by frame until it
 * finishes or OnStopCatching stops it. On completion the catcher is told first, then the
 * subscribers.
 */
#include "workers/Catchable.h"

#include <algorithm>

#include "platform/math/MathUtil.h"
#include "platform/scene/Time.h"
#include "workers/ICatcher.h"

namespace holdout {

ICatcher* Catchable::MainChaser() const {
    if (mainCatcher_) return mainCatcher_;
    return allChasers_.empty() ? nullptr : allChasers_.front();
}

void Catchable::OnStartChasing(ICatcher* catcher) {
    if (isCatched_ || !catcher) return;
    allChasers_.push_back(catcher);
    if (allChasers_.size() == 1 && ChasingStartEvent.HasSubscribers()) ChasingStartEvent.Invoke();
}

void Catchable::OnStopChasing(ICatcher* catcher) {
    auto it = std::find(allChasers_.begin(), allChasers_.end(), catcher);
    if (it != allChasers_.end()) allChasers_.erase(it);
    if (allChasers_.empty() && ChasingEndEvent.HasSubscribers()) ChasingEndEvent.Invoke();
}

bool Catchable::OnStartCatching(ICatcher* catcher) {
    if (isCatched_ || mainCatcher_ || !catcher || !CanCatched()) return false;
    // Set before the routine starts, because CatchingProgress reads the catching power from it.
    mainCatcher_ = catcher;
    catchingRoutine_ = StartRoutine(CatchingProgress());
    if (CatchingStartedEvent.HasSubscribers()) CatchingStartedEvent.Invoke(this);
    return true;
}

bool Catchable::OnStopCatching(ICatcher* catcher) {
    if (!catcher || catcher != mainCatcher_) return false;
    mainCatcher_ = nullptr;
    StopRoutine(catchingRoutine_);
    if (CatchingCanceledEvent.HasSubscribers()) CatchingCanceledEvent.Invoke(this);
    return true;
}

Routine Catchable::CatchingProgress() {
    float timer = 0.f;
    const float duration = catchDuration;
    const float power = mainCatcher_ ? mainCatcher_->CatchingPowerCoef() : 1.f;
    while (timer < duration) {
        // With a duration of 2, power 2 and a frame of 0.1 s, the timer grows by 0.2, so the catch
        // takes one second. The min keeps the last step from passing the duration.
        timer = std::min(timer + Time::DeltaTime() * power, duration);
        const float t = timer / duration;
        // The target 1 - t is itself blended in by t, which gives 1 - t * t: 0.75 at half time and
        // 0 at the end.
        catchProgress_ = 1.f + ((1.f - t) - 1.f) * math::Clamp01(t);
        co_await EndOfFrame();
    }
    // Set before the callbacks, so a catch or chase started from inside one of them is refused.
    isCatched_ = true;
    ICatcher* catcher = mainCatcher_;
    if (catcher) catcher->CatchingCompleted(this);
    if (CatchingCompletedEvent.HasSubscribers()) CatchingCompletedEvent.Invoke(this);
    mainCatcher_ = nullptr;
    allChasers_.clear();
}

void Catchable::OnDestroy() {
    CatchingStartedEvent.Clear();
    CatchingCanceledEvent.Clear();
    CatchingCompletedEvent.Clear();
    ChasingStartEvent.Clear();
    ChasingEndEvent.Clear();
}

}  // namespace holdout
