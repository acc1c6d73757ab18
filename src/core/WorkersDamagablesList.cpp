#include "core/WorkersDamagablesList.h"

#include <algorithm>

namespace holdout {

void WorkersDamagablesList::Track(IDamagable* target, IDamagableEvents& events) {
    if (ObjectId id = Object::IdOf(&events)) lives_[target] = id;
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

const WorkersDamagablesList::List& WorkersDamagablesList::value() const {
    if (lives_.empty()) return _value;
    // A target's scene object may be destroyed without reaching zero hit points (its scene
    // object removed with its platform); it must not linger as a dangling entry.
    auto gone = [](ObjectId life) { return !life.Live(); };
    auto& list = const_cast<List&>(_value);
    std::erase_if(list, [&](IDamagable* target) {
        auto it = lives_.find(target);
        return it != lives_.end() && gone(it->second);
    });
    std::erase_if(lives_, [&](const auto& entry) { return gone(entry.second); });
    return _value;
}

void WorkersDamagablesList::OnAwake() {
    lives_.clear();
    SimpleGameResource::OnAwake();
}

}  // namespace holdout
