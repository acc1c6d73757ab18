// The pool of one template, on a node of its own: available objects wait in a queue; returned
// objects are moved under the pool's node at the end of the frame unless they were taken again
// meanwhile.
// Pools end with their scene; the template-to-pool map outlives scenes and replaces stale pools.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "core/PooledComponent.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Engine;

class Pool : public Component {
public:
    /// Template -> its pool. Entries of pools whose scene ended are dropped on next use.
    static inline std::unordered_map<const Template*, Ref<Pool>> pools;

    /// Available objects, oldest first.
    std::deque<Ref<PooledComponent>> objects;
    /// Objects returned since the last upkeep.
    std::vector<Ref<PooledComponent>> disabledObjects;
    const Template* poolTemplate = nullptr;
    /// Authored; not read by the game.
    std::vector<const Template*> PreloadTargets;

    /// The live pool of `tmpl`, made if there is none: with `warmUp` objects, or the template's
    /// InitialPoolSize when `warmUp` is 0. Null for a null template.
    static Pool* ForTemplate(const Template* tmpl, int warmUp);
    /// The live pool of `tmpl`, or null (nothing is made).
    static Pool* Find(const Template* tmpl);

    /// Builds ahead (see Template::Stock) the objects each pooled template among `templates` makes
    /// when its pool is first used and when it next grows, so that a burst of takes (a kill's drops,
    /// a volley of splashes) builds nothing in its frame.
    static void StockTemplates(const std::vector<const Template*>& templates);
    static constexpr int kStockedGrowthSteps = 2;

    /// The oldest available object (the pool grows when it is empty), activated if `enable`.
    PooledComponent* Take(bool enable);
    /// Makes `count` objects and queues them, inactive.
    void Grow(int count);
    /// How many objects the template asks for when the pool grows (at least 1).
    int GrowthStep() const;
    size_t AvailableCount() const { return objects.size(); }

    /// Moves the objects returned this frame and still inactive under the pool's node. Runs at the
    /// very end of every frame, so anything that takes an object back in the frame it returned
    /// (whatever phase it runs in) keeps it where it is.
    void Upkeep();

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<Pool>& s) { s.Field("PreloadTargets", &Pool::PreloadTargets); }

private:
    void Return(PooledComponent* pooled);
    /// Builds one object ahead (see Template::Stock) while fewer than kStockedGrowthSteps growth
    /// steps wait, so a pool that runs dry mid-fight grows from ready objects. A few a frame across
    /// all pools.
    void RefillStock();
    /// How many objects RefillStock keeps built ahead (-1 until first asked).
    int stockTarget_ = -1;
    int madeCount_ = 0;
    Engine* engine_ = nullptr;
    int upkeepSystem_ = 0;
};

}  // namespace holdout
