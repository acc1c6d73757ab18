// The engine loop. One thread runs everything; a frame is, in order:
//   OnStart of components not yet started
//   physics steps (0..n of fixed length): PhysicsUpdate, the physics system, trigger callbacks,
//     fixed-step waits
//   input poll
//   Update
//   routine resumptions (next frame, seconds, conditions) and delayed calls
//   animation evaluation and animation events
//   LateUpdate
//   after-update systems (billboards and such)
//   render
//   end-of-frame resumptions
//   deferred destroys, pending scene loads, end-of-frame systems (pool upkeep)
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/ScratchBuffer.h"
#include "platform/scene/Time.h"

namespace holdout {

class Component;
class Node;
class Object;

/// Where an engine system (physics, input, animation, rendering...) runs inside the frame.
enum class Phase {
    PhysicsStep,       // after PhysicsUpdate of the components, once per fixed step
    AfterPhysicsStep,  // trigger callbacks, once per fixed step
    Input,
    Animation,
    AfterLateUpdate,
    Render,
    FrameEnd,
    Count
};

class Engine {
public:
    struct Settings {
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.f / 3.f;
    };

    explicit Engine(Settings settings);
    Engine() : Engine(Settings{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine this thread runs (one at a time): the last made on this thread and still alive. The
    /// slot is per thread, so a worker thread never sees the game's engine (CurrentOrNull is null there).
    static Engine& Current();
    static Engine* CurrentOrNull();

    /// Runs one frame of `deltaTime` real seconds.
    void Frame(float deltaTime);
    bool InFrame() const { return inFrame_; }
    /// Inside a frame or a broadcast to the components (pause, quit): callers may be components.
    bool InStep() const { return inFrame_ || broadcasting_ > 0; }

    Clock& GetClock() { return clock_; }
    Scheduler& GetScheduler() { return scheduler_; }
    SceneManager& Scenes() { return *scenes_; }

    using SystemId = int;
    /// Registers a callback of an engine facility in `phase`; lower `order` runs first. Added
    /// from inside a system of the same phase, it first runs at that phase's next pass.
    SystemId AddSystem(Phase phase, int order, std::function<void()> fn);
    void RemoveSystem(SystemId id);

    /// Destroys an object at the end of the frame; it counts as absent at once.
    void Destroy(Object* object);
    /// Runs every pending destroy now (scene loads and shutdown use it).
    void FlushDestroys();

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    /// Engine-side bookkeeping for components; called by Node and Component.
    void OnComponentLive(Component* c);
    void OnComponentDead(Component* c);
    /// Runs creation and enable steps of a batch in execution-rank order (scene order within).
    void RunActivation(std::vector<Component*>& batch);

    size_t HookCount(int hook) const;

    /// Buffers reused by the walks of activation, deactivation and destruction.
    ScratchStack<Component*>& ComponentScratch() { return componentScratch_; }
    ScratchStack<Node*>& NodeScratch() { return nodeScratch_; }

private:
    struct Bucket {
        int rank;
        std::vector<Component*> items;
    };
    struct HookList {
        std::vector<Bucket> buckets;  // ordered by rank
        int holes = 0;
        int iterating = 0;
    };
    struct System {
        SystemId id;
        int phase;
        int order;
        std::function<void()> fn;
        bool removed = false;
    };

    void RunStarts();
    void RunHook(int hook);
    void RunSystems(Phase phase);
    static size_t BucketIndex(const HookList& list, int rank);
    void InsertSystem(System system);
    void BroadcastToComponents(bool includeInactive, const std::function<void(Component&)>& call);
    void Compact(int hook);
    void AddToHook(int hook, Component* c);
    void RemoveFromHook(int hook, Component* c);
    void DestroyNow(Object* object);
    void DestroyNodeNow(Node* n);
    /// Adds to `doomed` every node now under `n` or under a doomed node moved out of it.
    void GatherDoomed(Node* n, std::vector<Node*>& doomed);
    void MarkSubtreeDestroyed(Node* n);

    Settings settings_;
    Clock clock_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::array<HookList, 3> hooks_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startScratch_;
    std::vector<Ref<Object>> destroyQueue_;
    std::array<std::vector<System>, static_cast<size_t>(Phase::Count)> systems_;
    // Systems added to a phase while that phase runs join it after the walk.
    std::vector<System> pendingSystems_;
    std::array<int, static_cast<size_t>(Phase::Count)> walking_{};
    SystemId nextSystemId_ = 1;
    bool inFrame_ = false;
    int broadcasting_ = 0;
    ScratchStack<Component*> componentScratch_;
    ScratchStack<Node*> nodeScratch_;
    ScratchStack<ObjectId> idScratch_;
    Engine* previous_ = nullptr;
};

/// Destroys a node (with its subtree) or a component at the end of the frame.
void Destroy(Object* object);

}  // namespace holdout
