#include "combat/GunSelector.h"

#include <algorithm>

#include "combat/IAttackable.h"
#include "platform/math/Random.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;

void RemoveFirst(std::vector<IAttackable*>& list, const IDamagable* target) {
    auto it = std::find_if(list.begin(), list.end(),
                           [target](IAttackable* a) { return static_cast<IDamagable*>(a) == target; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void GunSelector::OnAttackableDetection(IAttackable* attackable, bool added) {
    if (!attackable) return;
    const auto handler = ZeroHPHandler::Bind(this, &GunSelector::OnAttackableZeroHP);
    if (added) {
        attackable->ZeroHPEvent().Add(handler);
        attackables.push_back(attackable);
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
    if (attackables.empty() || defaultGun.empty()) {
        currentGunRefrence_ = {};
        return;
    }
    currentGunRefrence_ =
        defaultGun[static_cast<size_t>(Random::Range(0, static_cast<int>(defaultGun.size())))];
    gunSelectedEvent_.Invoke(currentGunRefrence_);
}

void GunSelector::OnDestroy() {
    // The listed targets may already be gone (a scene ends in no set order): they are not touched.
    attackables.clear();
}

void GunSelector::Describe(Schema<GunSelector>& s) {
    s.Field("defaultGun", &GunSelector::defaultGun);
}

}  // namespace holdout
