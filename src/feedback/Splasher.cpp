#include "feedback/Splasher.h"

#include <algorithm>

#include "platform/math/MathUtil.h"
#include "platform/scene/Time.h"

namespace holdout {

int Splasher::StartSplash(std::shared_ptr<ISplashLerper> lerper, ISplashObject* splashObject) {
    if (!lerper || !splashObject) return -1;
    int index;
    if (!removedSplashIndexes.empty()) {
        index = removedSplashIndexes.front();
        removedSplashIndexes.pop_front();
    } else {
        index = currentSplashIndex++;
    }
    splashObject->SetSplasher(this);
    splashObject->AddSplash(index);
    lerper->SetSplashIndex(index);
    RoutineHandle handle = StartRoutine(SplashLoop(std::move(lerper), splashObject));
    splashPool[index] = handle;
    return index;
}

std::vector<int> Splasher::StartSplash(const std::vector<std::shared_ptr<ISplashLerper>>& lerpers,
                                       ISplashObject* splashObject) {
    std::vector<int> indexes;
    indexes.reserve(lerpers.size());
    for (const auto& l : lerpers) indexes.push_back(StartSplash(l, splashObject));
    return indexes;
}

void Splasher::StopSplash(int index, ISplashObject* splashObject) {
    if (!splashObject) return;
    auto it = splashPool.find(index);
    if (it == splashPool.end()) return;
    const std::vector<int>& held = splashObject->SplashIndexes();
    if (std::find(held.begin(), held.end(), index) == held.end()) return;
    it->second.Stop();
    RemoveLoop(index);
}

void Splasher::StopSplash(const std::vector<int>& indexes, ISplashObject* splashObject) {
    for (int index : indexes) StopSplash(index, splashObject);
}

void Splasher::RemoveLoop(int index) {
    removedSplashIndexes.push_back(index);
    splashPool.erase(index);
}

Routine Splasher::SplashLoop(std::shared_ptr<ISplashLerper> lerper, ISplashObject* splashObject) {
    ISplashLerper* l = lerper.get();
    if (l->SplashStartEvent().HasSubscribers()) l->SplashStartEvent().Invoke(l, splashObject);
    l->OnSplashStart();
    float t = 0.f;
    float p = 0.f;
    for (;;) {
        // t is taken before p advances: 0 in the starting frame, exactly 1 in the last step.
        const float duration = l->Duratrion();
        // A flight of no length lands in its first step (0 / 0 would never reach 1).
        t = duration > 0.f ? p / duration : 1.f;
        p = math::Clamp(p + Time::DeltaTime(), 0.f, std::max(duration, 0.f));
        if (l->SplashLoopEvent().HasSubscribers()) l->SplashLoopEvent().Invoke(t);
        l->OnSplashLoop(t);
        co_await NextFrame{};
        if (t >= 1.f) break;
    }
    // The index is free before the end handlers run, so a handler that starts a new splash on
    // the same object can receive it; the object forgets it only afterwards.
    const int index = l->SplashIndex();
    RemoveLoop(index);
    if (l->SplashEndEvent().HasSubscribers()) l->SplashEndEvent().Invoke(l, splashObject);
    splashObject->RemoveSplash(index);
    splashObject->OnSplashEnds();
    l->OnSplashEnd();
}

}  // namespace holdout
