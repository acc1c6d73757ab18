/*
 * Turns enable switches into live transitions and keeps the list of routines a component hosts.
 * live_ flips before the matching hook runs, so a hook that switches the component again sees the
 * new state. Each hosted routine remembers its slot in routines_, so detaching needs no search.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scheduler.h"

namespace holdout {

Component::~Component() {
    // Routines never outlive their host.
    auto routines = std::move(routines_);
    for (auto& r : routines) {
        // Cleared before Stop, so that stopping no longer reaches back into a component being torn
        // down.
        r->host = nullptr;
        r->Stop();
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (IsDestroyed() || !created_ || !node_->ActiveInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (enabled && !live_) {
        live_ = true;
        OnEnable();
        // OnEnable may have disabled the component again; registering it then would leave a dead
        // entry in the frame lists.
        if (live_) engine.OnComponentLive(this);
    } else if (!enabled && live_) {
        live_ = false;
        engine.OnComponentDead(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !node_->ActiveInHierarchy()) {
        // A routine on an inactive host would end at once; it is dropped without running.
        Log::Warning("routine not started: '", node_->Name(), "' is inactive or destroyed");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->top = routine.Release();
    if (!state->top) return {};
    state->current = state->top;
    state->top.promise().state = state.get();
    state->host = this;
    state->hostIndex = static_cast<int>(routines_.size());
    routines_.push_back(state);
    // Runs last, because the routine may end inside this call and must already have its slot to
    // detach from.
    Scheduler::Resume(*state);
    return RoutineHandle(state);
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    if (routines_.empty()) return;
    auto routines = routines_;  // stopping detaches from routines_
    for (auto& r : routines) r->Stop();
}

void Component::DetachRoutine(RoutineState& state) {
    int i = state.hostIndex;
    if (i < 0 || i >= static_cast<int>(routines_.size()) || routines_[i].get() != &state) return;
    // The last entry fills the gap: with 4 routines, removing slot 1 moves slot 3 there and sets
    // its hostIndex to 1.
    if (i != static_cast<int>(routines_.size()) - 1) {
        routines_[i] = std::move(routines_.back());
        routines_[i]->hostIndex = i;
    }
    routines_.pop_back();
    state.hostIndex = -1;
}

}  // namespace holdout
