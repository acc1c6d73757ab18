// A weak handle to an engine object that tests false once the object is destroyed, also when
// the object is reached through an interface (`Ref<IDamagable>` names the component behind it).
// A handle is a pointer and an ObjectId, copied freely: no heap block, no shared count. A stale
// handle never names a new object that reuses a freed object's address.
// An interface implemented by something that is not an engine object (a test's stand-in) is
// held without a lifetime: its holder answers for it, and the handle tests true while set.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/scene/Object.h"

namespace holdout {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// An engine object (a component, node or asset), possibly seen through an interface it
    /// implements; or null.
    Ref(T* object) : ptr_(object), id_(Object::IdOf(object)) {}
    /// A handle of `object` whose engine object is already known by `id` (where T is only
    /// declared, say, and the object was reached through another of its interfaces).
    Ref(T* object, ObjectId id) : ptr_(object), id_(id) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Unchecked()), id_(other.Id()) {}

    /// The object, or null when unset or destroyed.
    T* Get() const { return (!id_ || id_.Live()) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }

    void Reset() {
        ptr_ = nullptr;
        id_ = {};
    }
    /// Identity comparison: two handles of the same object are equal even after it was
    /// destroyed; a handle of a freed object never equals one of a later object.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        if (id_ || other.Id()) return id_ == other.Id();
        return Address(ptr_) == Address(other.Unchecked());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    /// An order for ordered containers: by id, then (for objects without one) by address.
    bool operator<(const Ref& other) const {
        if (id_.slot != other.id_.slot) return id_.slot < other.id_.slot;
        if (id_.generation != other.id_.generation) return id_.generation < other.id_.generation;
        return !id_ && std::less<const void*>()(Address(ptr_), Address(other.ptr_));
    }
    /// Whether this handle names `object` (destroyed or not). Never true for a later object at
    /// a freed object's address.
    bool Is(const T* object) const {
        if (!object) return !ptr_;
        ObjectId id = Object::IdOf(object);
        return id ? id_ == id : (!id_ && ptr_ == object);
    }

    /// The object's name in the table of lives; the default id when unset.
    ObjectId Id() const { return id_; }
    /// The pointer even if destroyed (never dereference it): for identity only.
    T* Unchecked() const { return ptr_; }
    /// The object while its memory lives, destroyed or not (the engine's own use).
    T* WhileInMemory() const { return (!id_ || id_.Memory()) ? ptr_ : nullptr; }

private:
    template <class U>
    static const void* Address(U* p) {
        if constexpr (std::is_polymorphic_v<U>)
            return p ? dynamic_cast<const void*>(p) : nullptr;
        else
            return p;
    }

    T* ptr_ = nullptr;
    ObjectId id_;
};

/// The handle's object seen as another type (a cross-cast through the object), or an empty
/// handle when it is not one or is gone.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    From* p = from.Get();
    return Ref<To>(p ? dynamic_cast<To*>(p) : nullptr);
}

}  // namespace holdout

template <class T>
struct std::hash<holdout::Ref<T>> {
    size_t operator()(const holdout::Ref<T>& r) const noexcept {
        return std::hash<holdout::ObjectId>()(r.Id());
    }
};
