// A callable with an identity and, when bound to an engine object, that object's lifetime.
// A delegate bound to (object, member function) compares equal to any other delegate bound to
// the same object (the same life, not merely the same address) and the same method, however the method was
// named (through a base, the derived class or an interface), which is what removing "the same callback" and
// cancelling "the same delayed call" mean. A delegate made from a plain callable is equal only to its own
// copies. A delegate bound to an engine object, also one reached through an interface, does
// nothing once that object is destroyed: it can never call into freed memory.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace holdout {

namespace detail {
// The code a member function pointer calls on `self`: its own address for a plain method,
// the entry of the object's table for a virtual one (so the final overrider). Member pointers
// follow the two-word layout of the ABI every target of the game uses.
template <class C, class M>
const void* ResolveMethod(const C* self, M method) {
    static_assert(sizeof(M) == 2 * sizeof(void*), "member pointer of an unexpected layout");
    struct Words {
        uintptr_t ptr;
        ptrdiff_t adj;
    } w;
    std::memcpy(&w, &method, sizeof w);
#if defined(__arm__) || defined(__aarch64__)
    const bool isVirtual = (w.adj & 1) != 0;
    const ptrdiff_t adjust = w.adj >> 1;
    const uintptr_t slot = w.ptr;
#else
    const bool isVirtual = (w.ptr & 1) != 0;
    const ptrdiff_t adjust = w.adj;
    const uintptr_t slot = w.ptr - 1;
#endif
    if (!isVirtual) return reinterpret_cast<const void*>(w.ptr);
    const char* subobject = reinterpret_cast<const char*>(self) + adjust;
    const char* table = *reinterpret_cast<const char* const*>(subobject);
    return *reinterpret_cast<const void* const*>(table + slot);
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;

    /// Wraps a plain callable; equal only to copies of this delegate. A callable that captures
    /// an object does not carry its lifetime: prefer Bind, or a Subscription that ends with it.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_v<F&, Args...>>>
    Delegate(F&& f) : fn_(std::forward<F>(f)), uid_(NextUid()) {}

    /// Binds a member function of `object` (null: an empty delegate). If the object is an engine
    /// Object, also through an interface pointer, the delegate does nothing once it is destroyed.
    /// Binding allocates nothing.
    template <class T, class C>
    static Delegate Bind(T* object, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the object's class");
        Delegate d;
        if (!object) return d;
        C* self = object;
        d.self_ = self;
        d.Store(method);
        d.invoke_ = &CallMember<C, void (C::*)(Args...)>;
        d.SetIdentity(object, detail::ResolveMethod(self, method));
        return d;
    }
    template <class T, class C>
    static Delegate Bind(T* object, void (C::*method)(Args...) const) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the object's class");
        Delegate d;
        if (!object) return d;
        const C* self = object;
        d.self_ = const_cast<C*>(self);
        d.Store(method);
        d.invoke_ = &CallConstMember<C, void (C::*)(Args...) const>;
        d.SetIdentity(object, detail::ResolveMethod(self, method));
        return d;
    }
    /// Binds through a handle: empty when the handle's object is gone.
    template <class T, class M>
    static Delegate Bind(const Ref<T>& object, M method) {
        return Bind(object.Get(), method);
    }

    /// A callable with an explicit identity (object, key): equal to any delegate made with the
    /// same pair. Used where a method needs adapting, e.g. a handler taking fewer arguments.
    /// It carries the object's lifetime as Bind does.
    template <class T, class F>
    static Delegate Keyed(T* object, const void* key, F&& f) {
        Delegate d;
        d.fn_ = std::forward<F>(f);
        d.SetIdentity(object, key);
        return d;
    }

    void operator()(Args... args) const {
        if (life_ && !life_.Live()) return;
        if (invoke_)
            invoke_(*this, std::forward<Args>(args)...);
        else if (fn_)
            fn_(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return invoke_ || fn_; }
    /// False when empty or once a bound engine object is destroyed.
    bool IsAlive() const { return static_cast<bool>(*this) && (!life_ || life_.Live()); }
    /// The most derived address of the bound object (null for a plain callable).
    const void* Target() const { return target_; }
    /// The engine object whose lifetime the delegate carries; the default id when none.
    ObjectId Life() const { return life_; }

    bool operator==(const Delegate& other) const {
        if (uid_ != 0 || other.uid_ != 0) return uid_ == other.uid_;
        // The object's id too: a new object at a freed one's address is another object.
        return target_ == other.target_ && code_ == other.code_ && life_ == other.life_ && code_ != nullptr;
    }

private:
    using Invoker = void (*)(const Delegate&, Args...);

    template <class C, class M>
    static void CallMember(const Delegate& d, Args... args) {
        M m;
        std::memcpy(&m, d.method_.data(), sizeof m);
        (static_cast<C*>(d.self_)->*m)(std::forward<Args>(args)...);
    }
    template <class C, class M>
    static void CallConstMember(const Delegate& d, Args... args) {
        M m;
        std::memcpy(&m, d.method_.data(), sizeof m);
        (static_cast<const C*>(d.self_)->*m)(std::forward<Args>(args)...);
    }
    template <class M>
    void Store(M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member pointer too large");
        std::memcpy(method_.data(), &method, sizeof(M));
    }
    template <class T>
    static const void* MostDerived(T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(object);
        else
            return object;
    }
    template <class T>
    void SetIdentity(T* object, const void* code) {
        target_ = object ? MostDerived(object) : nullptr;
        code_ = code;
        life_ = Object::IdOf(object);
    }
    static uint64_t NextUid() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    Invoker invoke_ = nullptr;
    void* self_ = nullptr;
    std::array<unsigned char, 16> method_{};
    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    const void* code_ = nullptr;
    ObjectId life_;
    uint64_t uid_ = 0;
};

}  // namespace holdout
