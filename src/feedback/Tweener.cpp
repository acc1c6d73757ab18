/*
 * Each tween runs as a coroutine that StartTween registers under an index. It leaves the pool
 * either through StopTween or by finishing in Run, and both paths go through RemoveLoop, which
 * queues the index for reuse.
 */
#include "feedback/Tweener.h"

#include <algorithm>

#include "platform/scene/Time.h"

namespace holdout {

int Tweener::StartTween(std::shared_ptr<ITweenerType> tween) {
    if (!tween) return -1;
    int index;
    if (!removedTweenIndexes.empty()) {
        index = removedTweenIndexes.front();
        removedTweenIndexes.pop_front();
    } else {
        index = currentTweenIndex++;
    }
    tween->SetTweenIndex(index);
    // Read once here, so changing the flag later does not switch a running tween's step.
    const bool physics = tween->UsePhysicsLoop();
    RoutineHandle handle =
        StartRoutine(physics ? TweenLoopPhysics(std::move(tween)) : TweenLoop(std::move(tween)));
    if (!handle.IsRunning()) {
        // An inactive driver runs nothing; the index goes straight back.
        removedTweenIndexes.push_back(index);
        // This index is already free again: StopTween finds nothing under it, and a later tween
        // may receive it.
        return index;
    }
    tweenPool[index] = handle;
    return index;
}

std::vector<int> Tweener::StartTween(const std::vector<std::shared_ptr<ITweenerType>>& tweens) {
    std::vector<int> indexes;
    indexes.reserve(tweens.size());
    for (const auto& tween : tweens) indexes.push_back(StartTween(tween));
    return indexes;
}

void Tweener::StopTween(int index) {
    auto it = tweenPool.find(index);
    if (it == tweenPool.end()) return;
    RoutineHandle handle = it->second;
    handle.Stop();
    RemoveLoop(index);
}

void Tweener::StopTween(const std::vector<int>& indexes) {
    for (int index : indexes) StopTween(index);
}

// Must run once per finished or stopped tween; a second call would queue the index twice and let
// two tweens share it.
void Tweener::RemoveLoop(int index) {
    removedTweenIndexes.push_back(index);
    tweenPool.erase(index);
}

Routine Tweener::TweenLoop(std::shared_ptr<ITweenerType> tween) {
    return Run(std::move(tween), false);
}

Routine Tweener::TweenLoopPhysics(std::shared_ptr<ITweenerType> tween) {
    return Run(std::move(tween), true);
}

Routine Tweener::Run(std::shared_ptr<ITweenerType> tween, bool physicsStep) {
    if (tween->TweenStartEvent()) tween->TweenStartEvent()(tween.get());
    tween->OnTweenStrat();
    float t = 0.f;
    float passed = 0.f;
    for (;;) {
        // Progress is taken before time advances: 0 in the starting frame, exactly 1 last.
        const float duration = tween->Duration();
        // A tween without a positive duration jumps to its end value and ends a frame later,
        // rather than never reaching t = 1.
        t = duration > 0.f ? passed / duration : 1.f;
        const float step = physicsStep ? Time::FixedDeltaTime() : Time::DeltaTime();
        // The clamp makes the last t exactly 1: with duration 0.05 and steps of 0.02, t runs 0,
        // 0.4, 0.8, 1.
        passed = std::clamp(passed + step, 0.f, std::max(duration, 0.f));
        // The two arguments are one step apart: passed already includes this step, while t does
        // not.
        if (tween->TweenLoopEvent()) tween->TweenLoopEvent()(passed, t);
        tween->OnTweenLoop(passed, t);
        co_await NextFrame{};
        if (t >= 1.f) break;
    }
    // Freed before the end handlers, so a tween started from one of them can already take this
    // index.
    RemoveLoop(tween->TweenIndex());
    if (tween->TweenEndEvent()) tween->TweenEndEvent()(tween.get());
    // Comes after the end event because a TweenerHolder drops its values here; the event's
    // handlers can still read them.
    tween->OnTweenEnd();
}

}  // namespace holdout
