/*
 * Hands out reusable objects of a template and takes them back, with one pool per template held in
 * a shared map. Take pops the front of the queue and calls Grow when it is empty; deactivating an
 * object's node leads through OnDestroyEvent to Return, which queues it again at the back. The
 * inPool_ flag marks which objects may be taken. At frame end Upkeep adds to the stock built ahead
 * and reparents objects that came back.
 */
#include "core/Pool.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace holdout {

Pool* Pool::Find(const Template* tmpl) {
    auto it = pools.find(tmpl);
    if (it == pools.end()) return nullptr;
    if (Pool* pool = it->second.Get()) return pool;
    // Its scene ended; the next use makes a fresh pool.
    pools.erase(it);
    return nullptr;
}

Pool* Pool::ForTemplate(const Template* tmpl, int warmUp) {
    if (!tmpl) return nullptr;
    if (Pool* pool = Find(tmpl)) return pool;
    Node* prototype = tmpl->Prototype();
    std::string name = prototype ? prototype->Name() : tmpl->AssetKey();
    Node* node = Node::Create("Pool " + name);
    Pool* pool = node->AddComponent<Pool>();
    pool->poolTemplate = tmpl;
    // Template and map entry are set before growing: Grow does nothing without poolTemplate, and
    // an ObjectInitiated hook that asks for this template finds this pool instead of making a
    // second one.
    pools[tmpl] = Ref<Pool>(pool);
    pool->Grow(warmUp > 0 ? warmUp : pool->GrowthStep());
    return pool;
}

void Pool::StockTemplates(const std::vector<const Template*>& templates) {
    for (const Template* t : templates) {
        Node* prototype = t->Prototype();
        PooledComponent* pooled = prototype ? prototype->GetComponent<PooledComponent>() : nullptr;
        if (pooled) t->Stock(kStockedGrowthSteps * std::max(1, pooled->InitialPoolSize()));
    }
}

int Pool::GrowthStep() const {
    Node* prototype = poolTemplate ? poolTemplate->Prototype() : nullptr;
    PooledComponent* pooled = prototype ? prototype->GetComponent<PooledComponent>() : nullptr;
    return pooled ? std::max(1, pooled->InitialPoolSize()) : 1;
}

void Pool::Grow(int count) {
    if (!poolTemplate) return;
    Node* prototype = poolTemplate->Prototype();
    std::string baseName = prototype ? prototype->Name() : poolTemplate->AssetKey();
    for (int i = 0; i < count; ++i) {
        Node* n = poolTemplate->Instantiate(nullptr);
        if (!n) return;
        PooledComponent* pooled = n->GetComponent<PooledComponent>();
        if (!pooled) {
            Log::Error("template '", poolTemplate->AssetKey(), "' has no pooled component on its root");
            Destroy(n);
            return;
        }
        n->SetName(baseName + " " + std::to_string(++madeCount_));
        pooled->sourceTemplate_ = poolTemplate;
        // The handler holds Refs, not raw pointers, since pool and object can be destroyed
        // independently; if either is gone, the return does nothing. It must be set before
        // SetActive(false) below, whose disable step calls it.
        Ref<Pool> self(this);
        Ref<PooledComponent> object(pooled);
        pooled->OnDestroyEvent = [self, object] {
            if (Pool* pool = self.Get())
                if (PooledComponent* o = object.Get()) pool->Return(o);
        };
        pooled->ObjectInitiated();
        n->SetActive(false);
        // A template authored inactive never runs its disable step here; queue it all the same.
        if (!pooled->inPool_) Return(pooled);
    }
}

PooledComponent* Pool::Take(bool enable) {
    for (;;) {
        if (objects.empty()) {
            size_t before = objects.size();
            Grow(GrowthStep());
            // Still empty after growing means no object could be made; returning null here keeps
            // the loop from spinning forever.
            if (objects.size() == before) return nullptr;
        }
        PooledComponent* pooled = objects.front().Get();
        objects.pop_front();
        // Objects destroyed along with a former parent are skipped.
        if (!pooled || !pooled->inPool_) continue;
        pooled->inPool_ = false;
        if (enable) pooled->GetNode()->SetActive(true);
        return pooled;
    }
}

void Pool::Return(PooledComponent* pooled) {
    disabledObjects.push_back(Ref<PooledComponent>(pooled));
    // Queued once, even if something toggles a queued object by hand.
    if (pooled->inPool_) return;
    pooled->inPool_ = true;
    objects.push_back(Ref<PooledComponent>(pooled));
}

void Pool::OnCreate() {
    engine_ = &Engine::Current();
    upkeepSystem_ = engine_->AddSystem(Phase::FrameEnd, 0, [this] { Upkeep(); });
}

void Pool::OnDestroy() {
    // The system's lambda captures this pool, so it must be removed before the pool goes.
    if (engine_) engine_->RemoveSystem(upkeepSystem_);
    engine_ = nullptr;
}

void Pool::RefillStock() {
    constexpr int kBuildsPerFrame = 2;
    // The static frame and count are shared by all pools, so together they build at most two
    // objects a frame; the first pool to run in a new frame resets the count.
    static uint64_t frame = ~0ull;
    static int built = 0;
    const uint64_t now = engine_->GetClock().frameCount;
    if (now != frame) {
        frame = now;
        built = 0;
    }
    if (built >= kBuildsPerFrame) return;
    const size_t stocked = poolTemplate->Stocked();
    // Worked out once and kept: a growth step of 5 gives a target of 10, so with 4 stocked the
    // call below asks for 5.
    if (stockTarget_ < 0) stockTarget_ = kStockedGrowthSteps * GrowthStep();
    if (stocked >= static_cast<size_t>(stockTarget_)) return;
    poolTemplate->Stock(static_cast<int>(stocked) + 1);
    ++built;
}

void Pool::Upkeep() {
    if (IsDestroyed()) return;
    if (poolTemplate && engine_) RefillStock();
    if (disabledObjects.empty()) return;
    // Moving returned objects here rather than in their disable step keeps the hierarchy still
    // while a deactivation is walking it.
    auto returned = std::move(disabledObjects);
    // Clearing guarantees an empty list after the move, ready for returns made while the loop
    // below reparents.
    disabledObjects.clear();
    for (auto& ref : returned) {
        PooledComponent* pooled = ref.Get();
        if (!pooled || !pooled->inPool_ || pooled->GetNode()->ActiveSelf()) continue;
        if (pooled->GetNode()->Parent() != GetNode()) pooled->GetNode()->SetParent(GetNode(), false);
    }
}

}  // namespace holdout
