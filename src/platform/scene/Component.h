// The base of every behaviour attached to a node. The engine calls the hooks below in the order
// of the frame (see Engine.h): OnCreate once when the component first exists on an active node,
// OnEnable/OnDisable as it becomes active-and-enabled or stops being so, OnStart before its first
// frame, the per-frame hooks while active and enabled, OnDestroy last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class Node;
class Collider;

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

    Node* node_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    int hookSlot_[3] = {-1, -1, -1};
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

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
