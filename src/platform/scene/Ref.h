// A weak handle to an engine object that tests false once the object is destroyed.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace holdout {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) handle_ = static_cast<const Object*>(object)->Handle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.RawHandle()), ptr_(other.Unchecked()) {}

    /// The object, or null when unset or destroyed.
    T* Get() const { return (handle_ && !handle_->destroyed) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }

    void Reset() {
        handle_.reset();
        ptr_ = nullptr;
    }
    /// Identity comparison: two refs to the same object are equal even after it was destroyed.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Unchecked()) == static_cast<const void*>(other.Unchecked());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<ObjectHandle>& RawHandle() const { return handle_; }
    /// The pointer even if destroyed (never dereference it): for identity only.
    T* Unchecked() const { return ptr_; }

private:
    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace holdout
