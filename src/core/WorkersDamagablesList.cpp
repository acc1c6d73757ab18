#include "core/WorkersDamagablesList.h"

#include <algorithm>

namespace holdout {

void WorkersDamagablesList::Track(IDamagable* target, IDamagableEvents& events) {
    _value.push_back(target);
    events.ZeroHPEvent().Add(
        Delegate<void(IDamagable*, IInventory*)>::Bind(this, &WorkersDamagablesList::OnDamagbleZeroHP));
    events.ReviveEvent().Add(
        Delegate<void(IDamagable*)>::Bind(this, &WorkersDamagablesList::OnDamagableRevived));
}

void WorkersDamagablesList::OnDamagbleZeroHP(IDamagable* target, IInventory* /*inventory*/) {
    auto it = std::find(_value.begin(), _value.end(), target);
    if (it != _value.end()) _value.erase(it);
}

void WorkersDamagablesList::OnDamagableRevived(IDamagable* target) {
    _value.push_back(target);
}

}  // namespace holdout
