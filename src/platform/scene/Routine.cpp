/*
 * Passes control between a started routine, the routines it awaits and the scheduler. Each wait
 * notes the innermost suspended frame in the shared RoutineState and queues that state; the
 * scheduler later resumes that frame directly. Awaiting a Routine jumps into the child, whose end
 * jumps back to the parent. RoutineState owns the top frame, while a nested frame belongs to its
 * Routine object.
 */
#include "platform/scene/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace holdout {

void Routine::promise_type::unhandled_exception() {
    // The game's flow has no exceptions; one escaping a routine is a programming error.
    Log::Error("an exception escaped a routine");
    std::terminate();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        auto parent = Handle::from_address(p.parent.address());
        // The child's frame can go as soon as the parent continues, so current must name the
        // parent before the jump.
        if (p.state) p.state->current = parent;
        return parent;
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.parent = parent;
    child.state = parent.promise().state;
    if (child.state) child.state->current = handle_;
    return handle_;
}

RoutineState::~RoutineState() {
    if (top) top.destroy();
}

void RoutineState::Stop() {
    if (finished || stopped) return;
    stopped = true;
    // A frame must not be destroyed while it executes; in that case Scheduler::Resume releases it
    // after the next suspension.
    if (!running) ReleaseFrame();
}

void RoutineState::ReleaseFrame() {
    auto keep = shared_from_this();
    if (top) {
        auto t = top;
        // Both handles are cleared before destroy, so a call that comes back here from a
        // destructor in the frame finds nothing to free twice.
        top = nullptr;
        current = nullptr;
        t.destroy();
    }
    if (host) {
        Component* h = host;
        host = nullptr;
        h->DetachRoutine(*this);
    }
}

namespace {
Scheduler& CurrentScheduler() {
    return Engine::Current().GetScheduler();
}
RoutineState& StateOf(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->current = h;
    return *s;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    CurrentScheduler().WaitFrame(StateOf(h));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // Half a second awaited at game time 10 is stored as the deadline 10.5.
    CurrentScheduler().WaitSeconds(StateOf(h), Time::GameTimeAsDouble() + seconds_);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    CurrentScheduler().WaitRealtime(StateOf(h), Time::UnscaledTimeAsDouble() + seconds_);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    CurrentScheduler().WaitEndOfFrame(StateOf(h));
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    CurrentScheduler().WaitFixedStep(StateOf(h));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    CurrentScheduler().WaitCondition(StateOf(h), condition_);
}

}  // namespace holdout
