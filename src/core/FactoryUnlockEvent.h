// Raised with the factory number when a wood-to-plank factory has just been unlocked or
// re-announces itself; also the run-time registry of unlocked factories still waiting for
// their worker.
#pragma once

#include <vector>

#include "core/GameEvent.h"

namespace holdout {

class Factory;

class FactoryUnlockEvent : public GameEvent<int> {
public:
    /// Published by OnAwake; tests false before any manager ran.
    static inline Ref<FactoryUnlockEvent> Instance;
    /// Unlocked factories without their worker yet; emptied at the start of every scene.
    std::vector<Ref<Factory>> allUnlockedFactory;

    static void Invoke(int factoryNumber) {
        if (FactoryUnlockEvent* e = Instance.Get()) e->Raise(factoryNumber);
    }
    static void Register(Delegate<void(int)> action) {
        if (FactoryUnlockEvent* e = Instance.Get()) e->RegisterListener(std::move(action));
    }
    static void UnRegister(const Delegate<void(int)>& action) {
        if (FactoryUnlockEvent* e = Instance.Get()) e->UnRegisterListener(action);
    }
    /// Registers `action` until the returned token goes (see Component::KeepUntilDestroyed).
    static Subscription Subscribe(Delegate<void(int)> action) { return Listen(Instance, std::move(action)); }

    bool runOnce() const override { return false; }
    void OnAwake() override {
        Instance = Ref<FactoryUnlockEvent>(
            dynamic_cast<FactoryUnlockEvent*>(FindManagedGameEvent(typeid(FactoryUnlockEvent))));
        allUnlockedFactory.clear();
    }
};

}  // namespace holdout
