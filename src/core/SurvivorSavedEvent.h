// Raised by a survivor place with (the place, the survivor's workplace) once its request was provided.
#pragma once

#include "core/GameEvent.h"

namespace holdout {

class Node;
class SurvivorPlace;

class SurvivorSavedEvent : public GameEvent<SurvivorPlace*, Node*> {
public:
    /// Published by OnAwake; tests false before any manager ran.
    static inline Ref<SurvivorSavedEvent> Instance;

    static void Invoke(SurvivorPlace* place, Node* workplace) {
        if (SurvivorSavedEvent* e = Instance.Get()) e->Raise(place, workplace);
    }
    static void Register(Delegate<void(SurvivorPlace*, Node*)> action) {
        if (SurvivorSavedEvent* e = Instance.Get()) e->RegisterListener(std::move(action));
    }
    static void UnRegister(const Delegate<void(SurvivorPlace*, Node*)>& action) {
        if (SurvivorSavedEvent* e = Instance.Get()) e->UnRegisterListener(action);
    }
    /// Registers `action` until the returned token goes (see Component::KeepUntilDestroyed).
    static Subscription Subscribe(Delegate<void(SurvivorPlace*, Node*)> action) {
        return Listen(Instance, std::move(action));
    }

    bool runOnce() const override { return false; }
    void OnAwake() override {
        Instance = Ref<SurvivorSavedEvent>(
            dynamic_cast<SurvivorSavedEvent*>(FindManagedGameEvent(typeid(SurvivorSavedEvent))));
    }
};

}  // namespace holdout
