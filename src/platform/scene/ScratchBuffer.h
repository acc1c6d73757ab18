// Reusable buffers for the engine's walks over nodes and components (activation, deactivation,
// destruction), so a steady activation or pool take allocates nothing. A walk may start another
// inside a step it runs (an OnEnable that activates another tree): each nesting level borrows
// its own buffer.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace holdout {

template <class T>
class ScratchStack {
public:
    /// An empty buffer for this nesting level; its storage is kept for the next borrower.
    std::vector<T>& Borrow() {
        // A deque keeps the buffers of outer levels where they are as it grows.
        if (depth_ == buffers_.size()) buffers_.emplace_back();
        std::vector<T>& b = buffers_[depth_++];
        b.clear();
        return b;
    }
    void GiveBack() { --depth_; }

private:
    std::deque<std::vector<T>> buffers_;
    size_t depth_ = 0;
};

/// Borrows a buffer of `stack` for the length of a scope.
template <class T>
class ScratchBuffer {
public:
    explicit ScratchBuffer(ScratchStack<T>& stack) : stack_(stack), items(stack.Borrow()) {}
    ~ScratchBuffer() {
        items.clear();
        stack_.GiveBack();
    }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;

private:
    ScratchStack<T>& stack_;

public:
    std::vector<T>& items;
};

}  // namespace holdout
