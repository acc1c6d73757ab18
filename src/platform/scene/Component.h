// The base of every behaviour attached to a node. The engine calls the hooks below in the order
// of the frame (see Engine.h): OnCreate once when the component first exists on an active node,
// OnEnable/OnDisable as it becomes active-and-enabled or stops being so, OnStart before its first
// frame, the per-frame hooks while active and enabled, OnDestroy last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Action.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Subscription.h"

namespace holdout {

class Node;
class Collider;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // ---- hooks (override what the component needs; only overridden per-frame hooks cost) ----
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void PhysicsUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    Node* GetNode() const { return node_; }
    Node& node() const { return *node_; }
    const ComponentType& Type() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on a node that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return live_; }
    bool HasStarted() const { return started_; }

    // ---- lookups on the own node and its relatives ----
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // ---- subscriptions that end with this component ----
    /// Registers `handler` with `action` until this component is next disabled (or destroyed):
    /// call it from OnEnable, and the pair needs no removal. Nothing when `action` is null.
    template <class... A>
    void ListenWhileEnabled(Action<A...>* action, typename Action<A...>::Handler handler) {
        if (action) whileEnabled_.Add(action->Subscribe(std::move(handler)));
    }
    template <class... A>
    void ListenWhileEnabled(Action<A...>& action, typename Action<A...>::Handler handler) {
        whileEnabled_.Add(action.Subscribe(std::move(handler)));
    }
    /// Registers `handler` with `action` until this component is destroyed, whatever its
    /// enabled state (it hears while disabled too).
    template <class... A>
    void ListenUntilDestroyed(Action<A...>* action, typename Action<A...>::Handler handler) {
        if (action) untilDestroyed_.Add(action->Subscribe(std::move(handler)));
    }
    template <class... A>
    void ListenUntilDestroyed(Action<A...>& action, typename Action<A...>::Handler handler) {
        untilDestroyed_.Add(action.Subscribe(std::move(handler)));
    }

    /// Keeps a token until this component is next disabled (or destroyed).
    void KeepWhileEnabled(Subscription subscription) { whileEnabled_.Add(std::move(subscription)); }
    /// Keeps a token until this component is destroyed.
    void KeepUntilDestroyed(Subscription subscription) { untilDestroyed_.Add(std::move(subscription)); }

    // ---- routines ----
    /// Starts `routine` now: it runs up to its first wait inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    size_t RunningRoutineCount() const { return routines_.size(); }

private:
    friend class Node;
    friend class Engine;
    friend struct RoutineState;

    void DetachRoutine(RoutineState& state);
    /// The disable step: leaves the frame lists, runs OnDisable, ends the while-enabled
    /// subscriptions.
    void RunDisable(Engine& engine);
    /// The destroy step: runs OnDestroy and ends every subscription.
    void RunDestroy();

    template <class T>
    friend T* ComponentCast(Component* c);

    Node* node_ = nullptr;
    const ComponentType* type_ = nullptr;
    /// The class's index when this object is exactly of the class its type describes (0: look
    /// it up the slow way).
    uint32_t castIndex_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    int hookSlot_[3] = {-1, -1, -1};
    std::vector<std::shared_ptr<RoutineState>> routines_;
    SubscriptionList whileEnabled_;
    SubscriptionList untilDestroyed_;
};

/// `c` as a T (a base, the class itself or an interface it implements), or null: what
/// dynamic_cast answers, learnt once per component class and then read from a table. Lookups
/// by type run on every frame's hot paths (layout, triggers, events). Main thread only.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        const uint32_t index = c->castIndex_;
        if (index == 0) return dynamic_cast<T*>(c);
        // Per class: the offset of its T part from its Component part, or one of these marks.
        constexpr intptr_t kUnknown = INTPTR_MIN, kNotA = INTPTR_MIN + 1;
        static std::vector<intptr_t> offsets;
        if (index >= offsets.size()) offsets.resize(index + 32, kUnknown);
        intptr_t offset = offsets[index];
        if (offset == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
            offsets[index] = offset;
        }
        return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

}  // namespace holdout

#include "platform/scene/Node.h"

namespace holdout {
template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return node_->GetComponentInParent<T>();
}
}  // namespace holdout
