// Routines: C++20 coroutines hosted by a component, the engine's timed sequences.
//
//   Routine Heal() { co_await Seconds(delay); hp += 10; }
//   RoutineHandle h = StartRoutine(Heal());
//
// Starting a routine runs it at once up to its first wait. It ends without resuming when its
// host's node goes inactive or the host is destroyed; disabling only the host component does
// not stop it. `co_await OtherRoutine()` runs a nested routine to its end.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace holdout {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested, to its end, on the same host.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

    /// Hands the coroutine frame over (used when a host starts the routine).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// The run-time record of one started routine; shared by its handle and the scheduler's waits.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle top;
    Routine::Handle current;
    Component* host = nullptr;
    int hostIndex = -1;
    bool running = false;
    bool stopped = false;
    bool finished = false;

    ~RoutineState();
    /// Ends the routine; if it is on the call stack right now, it ends when it next suspends.
    void Stop();
    bool IsRunning() const { return !finished && !stopped; }
    void ReleaseFrame();
};

/// A caller's grip on a started routine. Empty or finished handles do nothing when stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && s->IsRunning();
    }
    explicit operator bool() const { return IsRunning(); }
    void Stop() {
        if (auto s = state_.lock()) s->Stop();
    }
    bool operator==(const RoutineHandle& o) const {
        return !state_.owner_before(o.state_) && !o.state_.owner_before(state_);
    }

private:
    std::weak_ptr<RoutineState> state_;
};

// ---- Waits ------------------------------------------------------------------------------------

/// Waits one frame: resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits seconds of game time (scaled). Reusable: keep one and await it again. A wait of 0 still
/// costs a frame.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds = 0.f) : seconds_(seconds) {}
    float Duration() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};
inline WaitForSeconds Seconds(float s) {
    return WaitForSeconds(s);
}

/// Waits seconds of real time, unaffected by the time scale.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds = 0.f) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};
inline WaitForSecondsRealtime SecondsUnscaled(float s) {
    return WaitForSecondsRealtime(s);
}

/// Resumes after rendering, in the frame in which it was awaited.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitForEndOfFrame EndOfFrame() {
    return {};
}

/// Resumes right after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitForFixedUpdate FixedStep() {
    return {};
}

/// Resumes in the first frame (from the next one on) in which the condition holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

/// Resumes in the first frame (from the next one on) in which the condition no longer holds.
inline WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace holdout
