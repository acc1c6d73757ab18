#include "core/WorkersDamagablesList.h"

#include <algorithm>

namespace holdout {

void WorkersDamagablesList::Track(IDamagable* target, IDamagableEvents& events) {
    _value.emplace_back(target);
    events.ZeroHPEvent().Add(
        Delegate<void(IDamagable*, IInventory*)>::Bind(this, &WorkersDamagablesList::OnDamagbleZeroHP));
    events.ReviveEvent().Add(
        Delegate<void(IDamagable*)>::Bind(this, &WorkersDamagablesList::OnDamagableRevived));
}

void WorkersDamagablesList::OnDamagbleZeroHP(IDamagable* target, IInventory* /*inventory*/) {
    auto it = std::find_if(_value.begin(), _value.end(),
                           [target](const Ref<IDamagable>& r) { return r.Is(target); });
    if (it != _value.end()) _value.erase(it);
}

void WorkersDamagablesList::OnDamagableRevived(IDamagable* target) {
    _value.emplace_back(target);
}

const WorkersDamagablesList::List& WorkersDamagablesList::value() const {
    // A target's scene object may be destroyed without reaching zero hit points (its scene
    // object removed with its platform); it must not linger as an entry that names nothing.
    std::erase_if(const_cast<List&>(_value), [](const Ref<IDamagable>& r) { return !r; });
    return _value;
}

void WorkersDamagablesList::OnAwake() {
    SimpleGameResource::OnAwake();
}

}  // namespace holdout
