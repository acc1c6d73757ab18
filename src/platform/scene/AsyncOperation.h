// A piece of work that finishes over several frames (a scene load, a navigation build).
// Routines can wait for it: `co_await *operation;`.
#pragma once

#include <functional>

#include "platform/scene/Action.h"
#include "platform/scene/Routine.h"

namespace holdout {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    /// 0..1.
    float progress = 0.f;
    bool isDone = false;
    /// Raised once when the operation finishes.
    Action<AsyncOperation&> completed;

    void Finish() {
        progress = 1.f;
        isDone = true;
        completed.Invoke(*this);
    }

    /// A small awaiter by pointer: awaiting the operation itself would copy it on g++ 12.
    struct Awaiter {
        const AsyncOperation* operation;
        bool await_ready() const noexcept { return operation->isDone; }
        void await_suspend(Routine::Handle h) const {
            const AsyncOperation* op = operation;
            WaitUntil([op] { return op->isDone; }).await_suspend(h);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{this}; }
};

}  // namespace holdout
