// Raised with the position where a zombie touched the shelter's shield.
#pragma once

#include "core/GameEvent.h"

#include "platform/math/MathTypes.h"

namespace holdout {

class ZombieTouchedShieldEvent : public GameEvent<Vec3> {
public:
    /// Published by OnAwake; tests false before any manager ran.
    static inline Ref<ZombieTouchedShieldEvent> Instance;

    static void Invoke(Vec3 position) {
        if (ZombieTouchedShieldEvent* e = Instance.Get()) e->Raise(position);
    }
    static void Register(Delegate<void(Vec3)> action) {
        if (ZombieTouchedShieldEvent* e = Instance.Get()) e->RegisterListener(std::move(action));
    }
    static void Unregister(const Delegate<void(Vec3)>& action) {
        if (ZombieTouchedShieldEvent* e = Instance.Get()) e->UnRegisterListener(action);
    }
    /// Registers `action` until the returned token goes (see Component::KeepUntilDestroyed).
    static Subscription Subscribe(Delegate<void(Vec3)> action) { return Listen(Instance, std::move(action)); }

    bool runOnce() const override { return false; }
    void OnAwake() override {
        Instance = Ref<ZombieTouchedShieldEvent>(
            dynamic_cast<ZombieTouchedShieldEvent*>(FindManagedGameEvent(typeid(ZombieTouchedShieldEvent))));
    }
};

}  // namespace holdout
