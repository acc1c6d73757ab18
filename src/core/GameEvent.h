// Game events: data assets with a multicast list of listeners that components which do not know
// each other raise and listen to. `GameEvent<>` carries no payload, `GameEvent<int>` or
// `GameEvent<int, int, int>` carry one. A run-once event notifies only on its first raise until
// the scene's manager resets it.
#pragma once

#include <typeinfo>

#include "platform/authoring/Asset.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"

namespace holdout {

class GameEventBase : public Asset {
public:
    /// Rank within the manager's initialisation; lower first. Nothing sets it, so all are 0.
    virtual int InitOrder() const { return initOrder_; }
    void SetInitOrder(int order) { initOrder_ = order; }
    /// Set by every raise, with or without listeners; with runOnce it blocks later raises.
    bool isActive = false;
    /// Fixed per event class.
    virtual bool runOnce() const = 0;
    virtual bool hasListener() const = 0;
    /// Whether a raise may go on now; marks the event active when it may.
    bool CanRaise() {
        if (runOnce() && isActive) return false;
        isActive = true;
        return true;
    }
    /// Resets the activation (payload events also drop their listeners).
    virtual void Clear() { isActive = false; }
    /// Run by the scene's manager on its creation, in InitOrder.
    virtual void OnAwake() {}
    void ResetActivation() { isActive = false; }

private:
    int initOrder_ = 0;
};

/// The event of the current scene's manager whose run-time type is exactly `type`, or null.
GameEventBase* FindManagedGameEvent(const std::type_info& type);

template <class... T>
class GameEvent : public GameEventBase {
public:
    Action<T...> listener;

    bool hasListener() const override { return listener.HasSubscribers(); }
    /// Calls the listeners in registration order, unless a run-once event was raised already.
    virtual void Raise(T... payload) {
        if (!CanRaise()) return;
        if (listener.HasSubscribers()) listener.Invoke(payload...);
    }
    void RegisterListener(Delegate<void(T...)> action) { listener.Add(std::move(action)); }
    void UnRegisterListener(const Delegate<void(T...)>& action) { listener.Remove(action); }
    void Clear() override {
        GameEventBase::Clear();
        listener.Clear();
    }

protected:
    /// `action` registered with the listeners of the event `instance` names, until the token goes;
    /// an empty token while there is no such event. The payload events' Subscribe.
    template <class E>
    static Subscription Listen(const Ref<E>& instance, Delegate<void(T...)> action) {
        E* e = instance.Get();
        return e ? e->listener.Subscribe(std::move(action)) : Subscription();
    }
};

/// A payload-free event reached statically through its class T (the concrete class itself):
/// `SimpleGameEvent<GameStartEvent>::Invoke()`. Without a published event everything does nothing.
template <class T>
class SimpleGameEvent : public GameEvent<> {
public:
    /// Published by OnAwake; stays after the scene ends (the asset outlives scenes).
    static inline Ref<T> EventObject;

    /// Whether the event was raised since its last reset.
    static bool IsActive() {
        T* e = EventObject.Get();
        return e && e->isActive;
    }
    static void Invoke() {
        if (T* e = EventObject.Get()) e->Raise();
    }
    static void Register(Delegate<void()> action) {
        if (T* e = EventObject.Get()) e->RegisterListener(std::move(action));
    }
    static void UnRegister(const Delegate<void()>& action) {
        if (T* e = EventObject.Get()) e->UnRegisterListener(action);
    }
    /// Registers `action` until the returned token goes (see Component::KeepUntilDestroyed).
    static Subscription Subscribe(Delegate<void()> action) {
        T* e = EventObject.Get();
        return e ? e->listener.Subscribe(std::move(action)) : Subscription();
    }

    void OnAwake() override { EventObject = Ref<T>(dynamic_cast<T*>(FindManagedGameEvent(typeid(T)))); }
};

}  // namespace holdout
