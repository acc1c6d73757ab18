// A callable with an identity. A delegate bound to (object, member function) compares equal to
// any other delegate bound to the same pair, which is what removing "the same callback" and
// cancelling "the same delayed call" mean. A delegate made from a plain callable is equal only
// to its own copies.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Object.h"

namespace holdout {

template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;

    /// Wraps a plain callable; equal only to copies of this delegate.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_v<F&, Args...>>>
    Delegate(F&& f) : fn_(std::forward<F>(f)), uid_(NextUid()) {}

    /// Binds a member function of `object`. If the object is an engine Object, the delegate
    /// does nothing once the object's memory is gone.
    template <class T, class C>
    static Delegate Bind(T* object, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the object's class");
        Delegate d;
        C* self = object;
        d.fn_ = [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); };
        d.SetIdentity(object, method);
        return d;
    }
    template <class T, class C>
    static Delegate Bind(T* object, void (C::*method)(Args...) const) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the object's class");
        Delegate d;
        const C* self = object;
        d.fn_ = [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); };
        d.SetIdentity(object, method);
        return d;
    }

    /// A callable with an explicit identity (object, key): equal to any delegate made with the
    /// same pair. Used where a method needs adapting, e.g. a handler taking fewer arguments.
    template <class T, class F>
    static Delegate Keyed(T* object, const void* key, F&& f) {
        Delegate d;
        d.fn_ = std::forward<F>(f);
        d.target_ = MostDerived(object);
        std::memcpy(d.method_.data(), &key, sizeof(key));
        d.methodType_ = &typeid(void);
        if constexpr (std::is_base_of_v<Object, T>) d.life_ = static_cast<const Object*>(object)->Handle();
        d.hasLife_ = std::is_base_of_v<Object, T>;
        return d;
    }

    void operator()(Args... args) const {
        if (!fn_) return;
        if (hasLife_) {
            auto life = life_.lock();
            if (!life || !life->object) return;
        }
        fn_(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    /// False once a bound engine object's memory is gone.
    bool IsAlive() const {
        if (!fn_) return false;
        if (!hasLife_) return true;
        auto life = life_.lock();
        return life && life->object;
    }
    const void* Target() const { return target_; }

    bool operator==(const Delegate& other) const {
        if (uid_ != 0 || other.uid_ != 0) return uid_ == other.uid_;
        return target_ == other.target_ && methodType_ && other.methodType_ &&
               *methodType_ == *other.methodType_ && method_ == other.method_;
    }

private:
    template <class T>
    static const void* MostDerived(T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(object);
        else
            return object;
    }
    template <class T, class M>
    void SetIdentity(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member pointer too large");
        target_ = MostDerived(object);
        std::memcpy(method_.data(), &method, sizeof(M));
        methodType_ = &typeid(M);
        if constexpr (std::is_base_of_v<Object, T>) {
            life_ = static_cast<const Object*>(object)->Handle();
            hasLife_ = true;
        }
    }
    static uint64_t NextUid() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    std::array<unsigned char, 16> method_{};
    const std::type_info* methodType_ = nullptr;
    std::weak_ptr<ObjectHandle> life_;
    bool hasLife_ = false;
    uint64_t uid_ = 0;
};

}  // namespace holdout
