/*
 * Turns a storage's stock into a fill bar and a pile of objects. OnStart sets the icon, subscribes
 * to the storage's amount event and clears the pile; after that each reported amount redraws both.
 * At most one tween is kept: a new amount or the component's end stops it, and AfterFill drops it
 * when it has run out.
 */
#include "workers/WorkerStorageCapacityDisplayer.h"

#include <algorithm>
#include <cmath>

#include "feedback/TweenerHandler.h"
#include "feedback/Tweener_Float.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

namespace {
using AmountHandler = Delegate<void(ScriptableInventoryItem*, int)>;
/// Seconds the bar takes to fill from empty to full.
constexpr float kSecondsPerFullBar = 1.5f;
/// The quick tween of a bar that is (almost) empty.
constexpr float kEmptyTweenTime = 0.015f;
}  // namespace

void WorkerStorageCapacityDisplayer::OnStart() {
    WorkerResourceStorage* storage = workerResourceStorage.Get();
    if (storage) {
        const auto& demands = storage->CurrentDemandInfo();
        if (Image* i = icon.Get(); i && !demands.empty() && demands.front().Item())
            i->sprite = demands.front().Item()->Icon();
        ListenUntilDestroyed(
            storage->ResourceAmountChangeEvent,
            AmountHandler::Bind(this, &WorkerStorageCapacityDisplayer::OnResourceAmountChange));
    }
    // Clears the pile and its collider first, since an empty stock gets no call below to do so.
    HandleObjects(0);
    // A stock kept from before shows at once.
    if (storage && storage->Stock() > 0) OnResourceAmountChange(storage->demandInfo.Item(), storage->Stock());
}

void WorkerStorageCapacityDisplayer::OnDestroy() {
    // The tween calls back into this component, so it is stopped before the component goes.
    if (tweener)
        if (TweenerHandler* driver = TweenerHandler::Instance.Get()) driver->StopTween(tweener->TweenIndex());
    tweener.reset();
}

void WorkerStorageCapacityDisplayer::SetFill(float value) {
    if (Image* f = filler.Get()) f->SetFillAmount(value);
}

void WorkerStorageCapacityDisplayer::OnResourceAmountChange(ScriptableInventoryItem* /*item*/, int amount) {
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    if (tweener) {
        // Two tweens left running would both write the bar, each towards its own end.
        if (driver) driver->StopTween(tweener->TweenIndex());
        tweener.reset();
    }
    const WorkerResourceStorage* storage = workerResourceStorage.Get();
    const float capacity = storage ? storage->MaxCapacity() : 0.f;
    // No capacity gives 0 instead of a division by zero. The stock may pass the capacity, so f can
    // be above 1.
    const float f = capacity > 0.f ? static_cast<float>(amount) / capacity : 0.f;
    // Rounded down: with 5 objects and 11 of 20 items, f is 0.55 and 2.75 becomes 2. The last
    // object shows only at a full stock, and a larger count just shows them all.
    HandleObjects(static_cast<int>(std::floor(f * static_cast<float>(objects.size()))));
    Image* bar = filler.Get();
    if (!bar) return;
    // A NaN start would spoil every value of the tween.
    const float from = std::isnan(bar->fillAmount) ? 0.f : bar->fillAmount;
    // The time depends on the new share and not on the distance: reaching 0.5 takes 0.75 s from
    // any start, and an overfull stock takes no longer than a full one.
    const float time = f < 0.01f ? kEmptyTweenTime : std::min(f, 1.f) * kSecondsPerFullBar;
    if (!driver) {
        bar->SetFillAmount(f);
        return;
    }
    tweener = std::make_shared<Tweener_Float>(TweenValueHelper<float>(
        from, f, time, false, {}, Delegate<void(float)>::Bind(this, &WorkerStorageCapacityDisplayer::SetFill),
        Delegate<void()>::Bind(this, &WorkerStorageCapacityDisplayer::AfterFill)));
    driver->StartTween(tweener);
}

void WorkerStorageCapacityDisplayer::HandleObjects(int n) {
    if (Collider* c = objectsCollider.Get()) c->SetEnabled(n > 0);
    for (size_t i = 0; i < objects.size(); ++i)
        if (Node* o = objects[i].Get()) o->SetActive(static_cast<int>(i) < n);
}

void WorkerStorageCapacityDisplayer::Describe(Schema<WorkerStorageCapacityDisplayer>& s) {
    s.Field("filler", &WorkerStorageCapacityDisplayer::filler)
        .Field("icon", &WorkerStorageCapacityDisplayer::icon)
        .Field("objects", &WorkerStorageCapacityDisplayer::objects)
        .Field("objectsCollider", &WorkerStorageCapacityDisplayer::objectsCollider)
        .Field("workerResourceStorage", &WorkerStorageCapacityDisplayer::workerResourceStorage);
}

}  // namespace holdout
