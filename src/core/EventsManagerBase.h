// The base of a scene's events manager: it publishes the events it holds on creation and resets
// them (activation and listeners) when destroyed, so a run-once event can fire again next scene.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/GameEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

template <class T>
class EventsManagerBase : public Component {
public:
    /// The manager of class T of the current scene; tests false once destroyed.
    static inline Ref<T> Instance;
    /// The managed events in initialisation order.
    std::vector<GameEventBase*> gameEvents;

    /// The first managed event whose run-time type is exactly `type`, or null.
    static GameEventBase* FindEventByType(const std::type_info& type) {
        T* manager = Instance.Get();
        if (!manager) return nullptr;
        for (GameEventBase* e : manager->gameEvents)
            if (std::type_index(typeid(*e)) == std::type_index(type)) return e;
        return nullptr;
    }

    void OnDestroy() override {
        for (GameEventBase* e : gameEvents) e->Clear();
        if (Instance.Unchecked() == this) Instance.Reset();
    }

protected:
    /// Publishes the manager, then runs OnAwake of every set event in InitOrder (equal ranks
    /// keep the given order). Empty fields are skipped.
    void Publish(T* self, std::initializer_list<GameEventBase*> fields) {
        Instance = Ref<T>(self);
        gameEvents.clear();
        for (GameEventBase* e : fields)
            if (e) gameEvents.push_back(e);
        std::stable_sort(gameEvents.begin(), gameEvents.end(),
                         [](GameEventBase* a, GameEventBase* b) { return a->InitOrder() < b->InitOrder(); });
        for (GameEventBase* e : gameEvents) e->OnAwake();
    }
};

}  // namespace holdout
