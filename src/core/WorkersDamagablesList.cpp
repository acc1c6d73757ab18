#include "core/WorkersDamagablesList.h"

#include <algorithm>

namespace holdout {

namespace {
// Gone ones first, so a stale entry at a reused address is never the one found.
Ref<IDamagable>* Find(std::vector<Ref<IDamagable>>& list, IDamagable* target) {
    std::erase_if(list, [](const Ref<IDamagable>& r) { return !r; });
    auto it = std::find_if(list.begin(), list.end(),
                           [target](const Ref<IDamagable>& r) { return r.Unchecked() == target; });
    return it != list.end() ? &*it : nullptr;
}
}  // namespace

void WorkersDamagablesList::Track(IDamagable* target, IDamagableEvents& events) {
    // The target and its events are one object; the handle is named through the events, whose
    // type is known here.
    const Ref<IDamagable> ref(target, Object::IdOf(&events));
    known_.push_back(ref);
    _value.push_back(ref);
    events.ZeroHPEvent().Add(
        Delegate<void(IDamagable*, IInventory*)>::Bind(this, &WorkersDamagablesList::OnDamagbleZeroHP));
    events.ReviveEvent().Add(
        Delegate<void(IDamagable*)>::Bind(this, &WorkersDamagablesList::OnDamagableRevived));
}

void WorkersDamagablesList::OnDamagbleZeroHP(IDamagable* target, IInventory* /*inventory*/) {
    if (Ref<IDamagable>* entry = Find(_value, target)) _value.erase(_value.begin() + (entry - _value.data()));
}

void WorkersDamagablesList::OnDamagableRevived(IDamagable* target) {
    if (Ref<IDamagable>* known = Find(known_, target)) _value.push_back(*known);
}

const WorkersDamagablesList::List& WorkersDamagablesList::value() const {
    // A target's scene object may be destroyed without reaching zero hit points (its scene
    // object removed with its platform); it must not linger as an entry that names nothing.
    std::erase_if(const_cast<List&>(_value), [](const Ref<IDamagable>& r) { return !r; });
    return _value;
}

void WorkersDamagablesList::OnAwake() {
    known_.clear();
    SimpleGameResource::OnAwake();
}

}  // namespace holdout
