// The run-time registry of standing targets that workers may harvest. Never stored: every scene
// starts with an empty list, and targets join it once they are active at their level.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/GameResource.h"
#include "core/IDamagableEvents.h"
#include "platform/scene/Ref.h"

namespace holdout {

class WorkersDamagablesList : public SimpleGameResource<WorkersDamagablesList, std::vector<Ref<IDamagable>>> {
public:
    using List = std::vector<Ref<IDamagable>>;

    /// Appends `target` and follows it: it leaves the list at zero hit points and rejoins when
    /// revived. `D` is any class that is both an `IDamagable` and an `IDamagableEvents` (combat's
    /// `IDamagable` derives from `IDamagableEvents`, so any target will do).
    template <class D>
    static void AddDamgable(D* target) {
        static_assert(std::is_convertible_v<D*, IDamagableEvents*>,
                      "a target exposes its zero-HP and revive events");
        WorkersDamagablesList* list = ResourceObject.Get();
        if (!list || !target) return;
        IDamagable* damagable = target;
        IDamagableEvents* events = target;
        list->Track(damagable, *events);
    }

    void OnDamagbleZeroHP(IDamagable* target, IInventory* inventory);
    void OnDamagableRevived(IDamagable* target);

    /// The standing targets, in the order they joined. Targets destroyed meanwhile are dropped
    /// first, so a reader never meets one.
    const List& value() const override;
    using GameResource<List>::value;

    std::string PrefsKey() const override { return ""; }
    /// A new empty list.
    List LoadValue() override { return {}; }
    void SaveValue() override {}
    void OnAwake() override;

    // Nothing to author: the list is never stored and has no default.
    static void Describe(Schema<WorkersDamagablesList>&) {}

private:
    void Track(IDamagable* target, IDamagableEvents& events);

    // Every target followed, standing or not, so a revived one rejoins with its handle.
    std::vector<Ref<IDamagable>> known_;
};

}  // namespace holdout
