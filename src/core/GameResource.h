// Persisted gameplay values: typed value objects (data assets) that load from the preferences
// store, save on every set and notify listeners, and the static facade through which the game
// reaches each one (`LevelNumber::Value()`, `LevelNumber::Register(...)`).
#pragma once

#include <string>
#include <typeinfo>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"

namespace holdout {

template <class T = void>
class GameResource;

/// The untyped base every value object shares; `GameResourceManager` keeps a list of these.
template <>
class GameResource<void> : public Asset {
public:
    /// Rank within the manager's initialisation; lower first. Nothing sets it, so all are 0.
    virtual int InitOrder() const { return initOrder_; }
    void SetInitOrder(int order) { initOrder_ = order; }
    /// The store key; empty for values that are never stored.
    virtual std::string PrefsKey() const = 0;
    virtual void ClearEvents() {}
    /// Run by the scene's manager on its creation, in InitOrder.
    virtual void OnAwake() {}

private:
    int initOrder_ = 0;
};

/// The value object of the current scene's manager whose run-time type is exactly `type`, or null.
GameResource<>* FindManagedGameResource(const std::type_info& type);

template <class T>
class GameResource : public GameResource<void> {
public:
    /// Authored; used when the store has no entry.
    T defaultValue{};
    /// Raised with the new value after every set (also when the value did not change).
    Action<T> listener;
    /// The current value; reading or writing it directly saves and notifies nothing.
    T _value{};

    virtual const T& value() const { return _value; }
    /// Stores, saves, runs OnValueChanged, then notifies.
    virtual void value(const T& newValue) {
        T previous = _value;
        _value = newValue;
        SaveValue();
        OnValueChanged(previous, _value);
        if (listener.HasSubscribers()) listener.Invoke(_value);
    }
    virtual T LoadValue() = 0;
    virtual void SaveValue() = 0;
    virtual void OnValueChanged(const T& /*previousVal*/, const T& /*newVal*/) {}

    void RegisterListener(Delegate<void(T)> action) { listener.Add(std::move(action)); }
    void UnRegisterListener(const Delegate<void(T)>& action) { listener.Remove(action); }

    void ClearEvents() override { listener.Clear(); }
    /// Loads without saving or notifying.
    void OnAwake() override { _value = LoadValue(); }

    static void Describe(Schema<GameResource>& s) { s.Field("defaultValue", &GameResource::defaultValue); }
};

/// Static access to the one value object of class T1 (the concrete class itself) that the
/// scene's manager published. Before any manager ran, reads give T2's default and sets do nothing.
template <class T1, class T2>
class SimpleGameResource : public GameResource<T2> {
public:
    /// Published by OnAwake. It stays after the scene ends (the asset outlives scenes), so the
    /// value can still be read between scenes; its listeners are gone by then.
    static inline Ref<T1> ResourceObject;

    static const T2& Value() {
        static const T2 kNone{};
        T1* object = ResourceObject.Get();
        return object ? object->value() : kNone;
    }
    static void SetValue(const T2& v) {
        if (T1* object = ResourceObject.Get()) object->value(v);
    }
    static void Register(Delegate<void(T2)> action) {
        if (T1* object = ResourceObject.Get()) object->RegisterListener(std::move(action));
    }
    static void UnRegister(const Delegate<void(T2)>& action) {
        if (T1* object = ResourceObject.Get()) object->UnRegisterListener(action);
    }

    void OnAwake() override {
        ResourceObject = Ref<T1>(dynamic_cast<T1*>(FindManagedGameResource(typeid(T1))));
        GameResource<T2>::OnAwake();
    }
};

}  // namespace holdout
