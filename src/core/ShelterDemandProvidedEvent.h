// Raised by the shelter's demander with (circle radius, demand level) when it sets its demand.
#pragma once

#include "core/GameEvent.h"

namespace holdout {

class ShelterDemandProvidedEvent : public GameEvent<float, int> {
public:
    /// Published by OnAwake; tests false before any manager ran.
    static inline Ref<ShelterDemandProvidedEvent> Instance;

    static void Invoke(float circleRadius, int demandLevel) {
        if (ShelterDemandProvidedEvent* e = Instance.Get()) e->Raise(circleRadius, demandLevel);
    }
    static void Register(Delegate<void(float, int)> action) {
        if (ShelterDemandProvidedEvent* e = Instance.Get()) e->RegisterListener(std::move(action));
    }
    static void UnRegister(const Delegate<void(float, int)>& action) {
        if (ShelterDemandProvidedEvent* e = Instance.Get()) e->UnRegisterListener(action);
    }
    /// Registers `action` until the returned token goes (see Component::KeepUntilDestroyed).
    static Subscription Subscribe(Delegate<void(float, int)> action) {
        return Listen(Instance, std::move(action));
    }

    bool runOnce() const override { return false; }
    void OnAwake() override {
        Instance = Ref<ShelterDemandProvidedEvent>(dynamic_cast<ShelterDemandProvidedEvent*>(
            FindManagedGameEvent(typeid(ShelterDemandProvidedEvent))));
    }
};

}  // namespace holdout
