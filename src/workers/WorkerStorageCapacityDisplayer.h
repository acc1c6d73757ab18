// Shows how full a worker storage is: a bar that tweens to the stock's share of the capacity, the
// demanded item's icon, and a pile that grows with the stock (its collider on while any shows).
#pragma once

#include <memory>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Collider;
class Image;
class ScriptableInventoryItem;
class Tweener_Float;
class WorkerResourceStorage;

class WorkerStorageCapacityDisplayer : public Component {
public:
    // ---- authored ----
    Ref<Image> filler;
    Ref<Image> icon;
    /// The pile, bottom first.
    std::vector<Ref<Node>> objects;
    Ref<Collider> objectsCollider;
    Ref<WorkerResourceStorage> workerResourceStorage;

    /// The running fill tween, or none.
    std::shared_ptr<Tweener_Float> tweener;

    void OnStart() override;
    void OnDestroy() override;
    void OnResourceAmountChange(ScriptableInventoryItem* item, int amount);
    /// Shows the first `n` pile objects.
    void HandleObjects(int n);

    static void Describe(Schema<WorkerStorageCapacityDisplayer>& s);

private:
    void SetFill(float value);
    void AfterFill() { tweener.reset(); }
};

}  // namespace holdout
