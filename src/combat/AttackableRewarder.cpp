#include "combat/AttackableRewarder.h"

#include "combat/Attackable.h"
#include "inventory/IInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "pickups/ResourcePickup_AutoAbsorb.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;
// The pickups scatter this far (both ends included) from a metre above the body.
constexpr float kScatterMin = 2.5f;
constexpr float kScatterMax = 3.5f;
const Vec3 kPickupLift{0.f, 1.f, 0.f};
}  // namespace

void AttackableRewarder::OnStart() {
    if (Attackable* a = attackable.Get())
        ListenUntilDestroyed(a->ZeroHPEvent(), ZeroHPHandler::Bind(this, &AttackableRewarder::OnDeath));
}

void AttackableRewarder::OnDeath(IDamagable* /*damagable*/, IInventory* inventory) {
    if (!inventory || !rewardItem) return;
    const TemplateRef<ResourcePickup_AutoAbsorb>& tmpl = rewardItem->PickupTemplate();
    const Vec3 start = node().Position() + kPickupLift;
    for (int i = 0; i < rewardCount; ++i) {
        ResourcePickup_AutoAbsorb* pickup = ResourcePickup_AutoAbsorb::Create(
            tmpl, inventory, inventory->IsPlayer(), Random::Range(kScatterMin, kScatterMax));
        if (pickup) {
            pickup->SendPickSplash(start);
            pickup->AddToInventory(inventory, inventory->Transform());
        } else {
            // An item type without a pickup still pays: the credit is the reward, the flight only shows it.
            inventory->Add(rewardItem, 1, inventory->Transform());
        }
    }
}

void AttackableRewarder::Describe(Schema<AttackableRewarder>& s) {
    s.Field("attackable", &AttackableRewarder::attackable)
        .Field("rewardCount", &AttackableRewarder::rewardCount)
        .Field("rewardItem", &AttackableRewarder::rewardItem);
}

}  // namespace holdout
