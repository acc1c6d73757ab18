#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {
// Per thread: the engine a thread made is the one it runs; another thread sees none of it.
thread_local Engine* gCurrent = nullptr;
constexpr uint32_t kHookBits[3] = {kHookUpdate, kHookPhysicsUpdate, kHookLateUpdate};
enum { kUpdate = 0, kPhysics = 1, kLate = 2 };
}  // namespace

Engine::Engine(Settings settings) : settings_(settings), previous_(gCurrent) {
    // Set before the scene manager is built, so code run by that constructor can already reach
    // Current().
    gCurrent = this;
    clock_.fixedDeltaTime = settings.fixedDeltaTime;
    clock_.maximumDeltaTime = settings.maximumDeltaTime;
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    Engine* saved = gCurrent;
    // Teardown runs component hooks that may ask for Current(), so this engine takes the slot even
    // if a newer one holds it; the newer one is put back at the end.
    gCurrent = this;
    scenes_->ClearAll();
    // Must come before scenes_ is reset, since destroying nodes still works on the scenes'
    // objects.
    FlushDestroys();
    scenes_.reset();
    gCurrent = saved == this ? previous_ : saved;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine: create a holdout::Engine before using scenes, time or routines");
    return *gCurrent;
}
Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

// ---- the frame -----------------------------------------------------------------------------

void Engine::Frame(float deltaTime) {
    inFrame_ = true;
    Clock& c = clock_;
    if (deltaTime < 0.f) deltaTime = 0.f;
    c.unscaledDeltaTime = deltaTime;
    c.deltaTime = std::min(deltaTime, c.maximumDeltaTime) * c.timeScale;
    c.realTime += deltaTime;
    c.gameTime += c.deltaTime;
    ++c.frameCount;

    RunStarts();

    // Replayable: physics advances in steps of one fixed length, summed in double, whatever the
    // frame's length.
    c.accumulator += c.deltaTime;
    const double step = c.fixedDeltaTime;
    while (c.accumulator + 1e-7 >= step) {
        c.accumulator -= step;
        c.fixedTime += step;
        c.inFixedStep = true;
        RunHook(kPhysics);
        RunSystems(Phase::PhysicsStep);
        RunSystems(Phase::AfterPhysicsStep);
        scheduler_.RunFixedStep();
        c.inFixedStep = false;
    }
    if (c.accumulator < 0) c.accumulator = 0;

    RunSystems(Phase::Input);
    RunHook(kUpdate);
    scheduler_.RunFramePhase(c.frameCount, c.gameTime, c.realTime);
    RunSystems(Phase::Animation);
    RunHook(kLate);
    RunSystems(Phase::AfterLateUpdate);
    RunSystems(Phase::Render);
    scheduler_.RunEndOfFrame();
    FlushDestroys();
    scenes_->RunPendingLoads();
    RunSystems(Phase::FrameEnd);
    inFrame_ = false;
}

void Engine::RunStarts() {
    // Components that become live during a start step are started in the same pass.
    while (!startQueue_.empty()) {
        // OnStart may enable other components, which push into startQueue_; the swap keeps the
        // vector being walked apart from that.
        startScratch_.swap(startQueue_);
        for (Component* c : startScratch_) {
            if (!c) continue;
            // Cleared even when the start is then skipped, so a component disabled while waiting
            // can be queued again by its next enable.
            c->startQueued_ = false;
            if (c->started_ || !c->live_ || c->IsDestroyed()) continue;
            // Set before the hook, so disabling and enabling inside OnStart does not queue a
            // second start.
            c->started_ = true;
            c->OnStart();
        }
        startScratch_.clear();
    }
}

void Engine::RunHook(int hook) {
    HookList& list = hooks_[hook];
    ++list.iterating;
    for (size_t b = 0; b < list.buckets.size(); ++b) {
        const int rank = list.buckets[b].rank;
        for (size_t i = 0; i < list.buckets[b].items.size(); ++i) {
            Component* c = list.buckets[b].items[i];
            if (!c || !c->started_ || c->IsDestroyed()) continue;
            switch (hook) {
                case kUpdate:
                    c->Update();
                    break;
                case kPhysics:
                    c->PhysicsUpdate();
                    break;
                default:
                    c->LateUpdate();
                    break;
            }
            // A component of a new rank that went live in that call added a bucket, maybe ahead
            // of this one: find ours again so nobody runs twice. Buckets are never removed.
            if (list.buckets[b].rank != rank) b = BucketIndex(list, rank);
        }
    }
    --list.iterating;
    if (list.iterating == 0 && list.holes > 0) Compact(hook);
}

size_t Engine::BucketIndex(const HookList& list, int rank) {
    auto it = std::lower_bound(list.buckets.begin(), list.buckets.end(), rank,
                               [](const Bucket& b, int r) { return b.rank < r; });
    return static_cast<size_t>(it - list.buckets.begin());
}

void Engine::RunSystems(Phase phase) {
    const size_t p = static_cast<size_t>(phase);
    auto& list = systems_[p];
    // By index: the list is not resized during the walk (additions wait in pendingSystems_,
    // removals only mark), so the running callable is never moved or freed under itself.
    ++walking_[p];
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].removed) list[i].fn();
    if (--walking_[p] > 0) return;
    std::erase_if(list, [](const System& s) { return s.removed; });
    if (pendingSystems_.empty()) return;
    for (size_t i = 0; i < pendingSystems_.size();) {
        if (pendingSystems_[i].phase != static_cast<int>(p)) {
            ++i;
            continue;
        }
        System s = std::move(pendingSystems_[i]);
        pendingSystems_.erase(pendingSystems_.begin() + static_cast<std::ptrdiff_t>(i));
        InsertSystem(std::move(s));
    }
}

Engine::SystemId Engine::AddSystem(Phase phase, int order, std::function<void()> fn) {
    SystemId id = nextSystemId_++;
    System system{id, static_cast<int>(phase), order, std::move(fn)};
    if (walking_[static_cast<size_t>(phase)] > 0)
        pendingSystems_.push_back(std::move(system));
    else
        InsertSystem(std::move(system));
    return id;
}

void Engine::InsertSystem(System system) {
    auto& list = systems_[static_cast<size_t>(system.phase)];
    auto it = std::upper_bound(list.begin(), list.end(), system.order,
                               [](int o, const System& x) { return o < x.order; });
    list.insert(it, std::move(system));
}

void Engine::RemoveSystem(SystemId id) {
    // Only marked while its phase runs: a system may remove itself from inside its own call.
    for (size_t p = 0; p < systems_.size(); ++p) {
        auto& list = systems_[p];
        for (auto& s : list)
            if (s.id == id) s.removed = true;
        if (walking_[p] == 0) std::erase_if(list, [](const System& s) { return s.removed; });
    }
    std::erase_if(pendingSystems_, [id](const System& s) { return s.id == id; });
}

size_t Engine::HookCount(int hook) const {
    size_t n = 0;
    for (auto& b : hooks_[hook].buckets)
        for (auto* c : b.items)
            if (c) ++n;
    return n;
}

// ---- component bookkeeping -----------------------------------------------------------------

void Engine::AddToHook(int hook, Component* c) {
    HookList& list = hooks_[hook];
    int rank = c->type_->executionRank;
    auto it = std::lower_bound(list.buckets.begin(), list.buckets.end(), rank,
                               [](const Bucket& b, int r) { return b.rank < r; });
    // Buckets stay sorted by rank, with one per rank, so walking them in turn runs lower ranks
    // first. Within a bucket, components run in the order they were added.
    if (it == list.buckets.end() || it->rank != rank) it = list.buckets.insert(it, Bucket{rank, {}});
    c->hookSlot_[hook] = static_cast<int>(it->items.size());
    it->items.push_back(c);
}

void Engine::RemoveFromHook(int hook, Component* c) {
    int slot = c->hookSlot_[hook];
    if (slot < 0) return;
    HookList& list = hooks_[hook];
    int rank = c->type_->executionRank;
    for (auto& b : list.buckets) {
        if (b.rank != rank) continue;
        if (slot < static_cast<int>(b.items.size()) && b.items[slot] == c) {
            // The slot is emptied rather than erased, as erasing would shift later components away
            // from their recorded hookSlot_.
            b.items[slot] = nullptr;
            ++list.holes;
        }
        break;
    }
    c->hookSlot_[hook] = -1;
    // Sweeping on each removal would cost a full pass every time, so outside a walk it waits for
    // more than 64 holes; the next RunHook clears fewer.
    if (list.iterating == 0 && list.holes > 64) Compact(hook);
}

// Slides components left in their existing order and rewrites their slots: [A, null, B] becomes
// [A, B], and B's slot goes from 2 to 1. Must not run during a walk of the same list.
void Engine::Compact(int hook) {
    HookList& list = hooks_[hook];
    for (auto& b : list.buckets) {
        size_t w = 0;
        for (size_t r = 0; r < b.items.size(); ++r) {
            Component* c = b.items[r];
            if (!c) continue;
            c->hookSlot_[hook] = static_cast<int>(w);
            b.items[w++] = c;
        }
        b.items.resize(w);
    }
    list.holes = 0;
}

// Repeat calls add nothing, since a slot of 0 or more and startQueued_ both block a second entry.
// A component enabled again after its start rejoins the hooks without another OnStart.
void Engine::OnComponentLive(Component* c) {
    uint32_t hooks = c->type_->hooks;
    for (int h = 0; h < 3; ++h)
        if ((hooks & kHookBits[h]) && c->hookSlot_[h] < 0) AddToHook(h, c);
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

// Leaves the start queue alone: RunStarts drops entries that are no longer live, and DestroyNow
// nulls those about to be freed.
void Engine::OnComponentDead(Component* c) {
    for (int h = 0; h < 3; ++h) RemoveFromHook(h, c);
}

void Engine::RunActivation(std::vector<Component*>& batch) {
    const auto byRank = [](const Component* a, const Component* b) {
        return a->type_->executionRank < b->type_->executionRank;
    };
    // Small batches (a pooled tree) sort in place without the buffer stable_sort takes.
    if (batch.size() <= 32) {
        for (size_t i = 1; i < batch.size(); ++i)
            for (size_t j = i; j > 0 && byRank(batch[j], batch[j - 1]); --j)
                std::swap(batch[j], batch[j - 1]);
    } else {
        std::stable_sort(batch.begin(), batch.end(), byRank);
    }
    // Hold ids: a step may destroy a later member of the batch.
    ScratchBuffer<ObjectId> ids(idScratch_);
    std::vector<ObjectId>& alive = ids.items;
    for (Component* c : batch) alive.push_back(c->Id());
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (!alive[i].Live() || !c->node_->ActiveInHierarchy()) continue;
        if (!c->created_) {
            c->created_ = true;
            c->OnCreate();
            if (!alive[i].Live() || !c->node_->ActiveInHierarchy()) continue;
        }
        if (c->enabled_ && !c->live_) {
            c->live_ = true;
            c->OnEnable();
            if (c->live_ && !c->IsDestroyed()) OnComponentLive(c);
        }
    }
}

// ---- destruction ---------------------------------------------------------------------------

void Engine::MarkSubtreeDestroyed(Node* n) {
    n->MarkDestroyed();
    for (auto& c : n->components_) {
        c->MarkDestroyed();
        c->StopAllRoutines();
    }
    for (auto& child : n->children_) MarkSubtreeDestroyed(child.get());
}

void Engine::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* n = dynamic_cast<Node*>(object)) {
        MarkSubtreeDestroyed(n);
    } else {
        object->MarkDestroyed();
        if (auto* c = dynamic_cast<Component*>(object)) c->StopAllRoutines();
    }
    // Only the requested object is queued; a marked subtree goes with its root, and a later
    // Destroy on one of its members returns early.
    destroyQueue_.push_back(Ref<Object>(object));
}

void Engine::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.WhileInMemory();
            if (o) DestroyNow(o);
        }
    }
}

// What goes with a destroyed node is its subtree as the steps leave it, not as it was when the
// destroy began: a node a step moves out was marked destroyed already and goes wherever it went
// (with anything put under it since); a node a step puts under the subtree goes with its new
// parent and gets its own disable and destroy steps. So the doomed set is gathered again after
// each pass until a pass adds nothing. All disable steps of a pass run before its destroy steps.
void Engine::GatherDoomed(Node* n, std::vector<Node*>& doomed) {
    // The tops: the destroyed node and every doomed node whose parent is not doomed (moved out).
    ScratchBuffer<Node*> tops(nodeScratch_);
    tops.items.push_back(n);
    for (Node* x : doomed)
        if (x != n && (!x->parent_ || !x->parent_->tearingDown_)) tops.items.push_back(x);
    ScratchBuffer<Node*> stack(nodeScratch_);
    for (Node* top : tops.items) {
        stack.items.push_back(top);
        while (!stack.items.empty()) {
            Node* x = stack.items.back();
            stack.items.pop_back();
            if (!x->tearingDown_) {
                x->tearingDown_ = true;
                x->MarkDestroyed();
                for (auto& c : x->components_) {
                    c->MarkDestroyed();
                    c->StopAllRoutines();
                }
                doomed.push_back(x);
            }
            // Children in their order: pushed last to first.
            for (size_t i = x->children_.SlotCount(); i-- > 0;)
                if (Node* child = x->children_.Slot(i)) stack.items.push_back(child);
        }
    }
}

void Engine::DestroyNodeNow(Node* n) {
    ScratchBuffer<Node*> doomedBuffer(nodeScratch_);
    std::vector<Node*>& doomed = doomedBuffer.items;
    size_t disabled = 0, destroyed = 0;
    for (;;) {
        GatherDoomed(n, doomed);
        if (disabled < doomed.size()) {
            const size_t end = doomed.size();
            for (size_t k = disabled; k < end; ++k) doomed[k]->activeInHierarchy_ = false;
            for (size_t k = disabled; k < end; ++k) {
                Node* x = doomed[k];
                for (size_t i = 0; i < x->components_.size(); ++i) {
                    Component* c = x->components_[i].get();
                    c->StopAllRoutines();
                    if (c->live_) c->RunDisable(*this);
                }
            }
            disabled = end;
            continue;
        }
        if (destroyed < doomed.size()) {
            const size_t end = doomed.size();
            for (size_t k = destroyed; k < end; ++k) {
                Node* x = doomed[k];
                for (size_t i = 0; i < x->components_.size(); ++i) {
                    Component* c = x->components_[i].get();
                    if (c->live_) c->RunDisable(*this);
                    if (c->created_) c->RunDestroy();
                    if (c->startQueued_)
                        std::replace(startQueue_.begin(), startQueue_.end(), c, (Component*)nullptr);
                    OnComponentDead(c);
                }
            }
            destroyed = end;
            continue;
        }
        break;
    }
    // Free the tops; each takes its subtree, which is all doomed.
    ScratchBuffer<Node*> tops(nodeScratch_);
    tops.items.push_back(n);
    for (Node* x : doomed)
        if (x != n && (!x->parent_ || !x->parent_->tearingDown_)) tops.items.push_back(x);
    for (Node* top : tops.items) top->DetachFromParent().reset();
}

void Engine::DestroyNow(Object* object) {
    if (auto* n = dynamic_cast<Node*>(object)) {
        DestroyNodeNow(n);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        c->StopAllRoutines();
        if (c->live_) c->RunDisable(*this);
        if (c->created_) c->RunDestroy();
        OnComponentDead(c);
        if (c->startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), c, (Component*)nullptr);
        Node* n = c->node_;
        auto& list = n->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
        return;
    }
    // Other objects (data assets) are owned elsewhere; destroying only marks them.
}

void Engine::BroadcastToComponents(bool includeInactive, const std::function<void(Component&)>& call) {
    // Over a snapshot of handles: a handler may create nodes (the scene's root list grows under
    // a walk of it) or destroy components still to be called.
    std::vector<Ref<Component>> all;
    std::vector<Component*> found;
    for (Scene* s : {&scenes_->ActiveScene(), &scenes_->PersistentScene()})
        for (auto& r : s->Roots()) {
            found.clear();
            r->GetComponentsInChildren<Component>(found, includeInactive);
            all.insert(all.end(), found.begin(), found.end());
        }
    ++broadcasting_;
    for (const Ref<Component>& ref : all)
        if (Component* c = ref.Get()) call(*c);
    --broadcasting_;
}

void Engine::SendApplicationPause(bool paused) {
    BroadcastToComponents(false, [paused](Component& c) {
        if (c.IsActiveAndEnabled()) c.OnApplicationPause(paused);
    });
}

void Engine::SendApplicationQuit() {
    BroadcastToComponents(true, [](Component& c) {
        if (c.created_) c.OnApplicationQuit();
    });
}

// Does nothing on a thread without an engine, for instance once the last one has been torn down.
void Destroy(Object* object) {
    if (auto* e = Engine::CurrentOrNull()) e->Destroy(object);
}

}  // namespace holdout
