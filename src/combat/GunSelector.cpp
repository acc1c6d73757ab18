#include "combat/GunSelector.h"

#include <algorithm>

#include "combat/IAttackable.h"
#include "platform/math/Random.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;

// Compared by identity, so a destroyed entry is still found and removed.
void RemoveFirst(std::vector<Ref<IAttackable>>& list, const IDamagable* target) {
    auto it = std::find_if(list.begin(), list.end(), [target](const Ref<IAttackable>& a) {
        return static_cast<const IDamagable*>(a.Unchecked()) == target;
    });
    if (it != list.end()) list.erase(it);
}

// Entries whose object is gone are dropped: nothing reports their end any more.
void DropGone(std::vector<Ref<IAttackable>>& list) {
    std::erase_if(list, [](const Ref<IAttackable>& a) { return !a; });
}
}  // namespace

void GunSelector::OnAttackableDetection(IAttackable* attackable, bool added) {
    if (!attackable) return;
    // By identity: each target's subscription ends as it leaves sight or falls, while the selector
    // lives on.
    const auto handler = ZeroHPHandler::Bind(this, &GunSelector::OnAttackableZeroHP);
    if (added) {
        attackable->ZeroHPEvent().Add(handler);
        attackables.emplace_back(attackable);
    } else {
        attackable->ZeroHPEvent().Remove(handler);
        RemoveFirst(attackables, attackable);
    }
    SelectGun();
}

void GunSelector::OnAttackableZeroHP(IDamagable* damagable, IInventory* /*inventory*/) {
    if (!damagable) return;
    damagable->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &GunSelector::OnAttackableZeroHP));
    RemoveFirst(attackables, damagable);
    SelectGun();
}

void GunSelector::SelectGun() {
    DropGone(attackables);
    if (attackables.empty() || defaultGun.empty()) {
        currentGunRefrence_ = {};
        return;
    }
    currentGunRefrence_ =
        defaultGun[static_cast<size_t>(Random::Range(0, static_cast<int>(defaultGun.size())))];
    gunSelectedEvent_.Invoke(currentGunRefrence_);
}

void GunSelector::OnDestroy() {
    // Those still alive stop calling this selector back; the gone ones are not touched.
    const auto handler = ZeroHPHandler::Bind(this, &GunSelector::OnAttackableZeroHP);
    for (const Ref<IAttackable>& a : attackables)
        if (IAttackable* live = a.Get()) live->ZeroHPEvent().Remove(handler);
    attackables.clear();
}

void GunSelector::Describe(Schema<GunSelector>& s) {
    s.Field("defaultGun", &GunSelector::defaultGun);
}

}  // namespace holdout
