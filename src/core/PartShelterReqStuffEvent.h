// Raised by a platform with (unlock level, total price, provided so far) when its unlocker shows and on every
// payment.
#pragma once

#include "core/GameEvent.h"

namespace holdout {

class PartShelterReqStuffEvent : public GameEvent<int, int, int> {
public:
    /// Published by OnAwake; tests false before any manager ran.
    static inline Ref<PartShelterReqStuffEvent> Instance;

    static void Invoke(int unlockLevel, int totalPrice, int provided) {
        if (PartShelterReqStuffEvent* e = Instance.Get()) e->Raise(unlockLevel, totalPrice, provided);
    }
    static void Register(Delegate<void(int, int, int)> action) {
        if (PartShelterReqStuffEvent* e = Instance.Get()) e->RegisterListener(std::move(action));
    }
    static void UnRegister(const Delegate<void(int, int, int)>& action) {
        if (PartShelterReqStuffEvent* e = Instance.Get()) e->UnRegisterListener(action);
    }
    /// Registers `action` until the returned token goes (see Component::KeepUntilDestroyed).
    static Subscription Subscribe(Delegate<void(int, int, int)> action) {
        return Listen(Instance, std::move(action));
    }

    bool runOnce() const override { return false; }
    void OnAwake() override {
        Instance = Ref<PartShelterReqStuffEvent>(
            dynamic_cast<PartShelterReqStuffEvent*>(FindManagedGameEvent(typeid(PartShelterReqStuffEvent))));
    }
};

}  // namespace holdout
