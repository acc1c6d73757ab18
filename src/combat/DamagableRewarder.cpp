/*
 * Turns each hit on a target into reward items for whoever dealt it. OnStart caches the target's
 * item and subscribes to its damage event; OnDamage then works out a count, hands the items over
 * one by one, and shows a single label with the total.
 */
#include "combat/DamagableRewarder.h"

#include "combat/Damagable.h"
#include "inventory/IInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "pickups/NotifOverHead.h"
#include "pickups/ResourcePickup_AutoAbsorb.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"

namespace holdout {

namespace {
using HitHandler = Delegate<void(float, IInventory*)>;
// Pickups land this far from the node (both ends included), starting a metre above it.
constexpr float kScatterMin = 2.5f;
constexpr float kScatterMax = 3.5f;
const Vec3 kPickupLift{0.f, 1.f, 0.f};
}  // namespace

void DamagableRewarder::OnStart() {
    Damagable* target = damagableObject.Get();
    if (!target) return;
    // Read once, so a reward item changed on the target later is not picked up here.
    damagableItem = target->RewardItem();
    ListenUntilDestroyed(target->DamageEvent(), HitHandler::Bind(this, &DamagableRewarder::OnDamage));
}

void DamagableRewarder::OnDamage(float damageAmount, IInventory* damagerInventory) {
    Damagable* target = damagableObject.Get();
    if (!target) return;
    // The damage arrives unclamped: a hit of 25 on a target with 10 hit points left, at 0.2 per
    // hit point, passes 5 to CalculateReward, not 2.
    const int count = target->CalculateReward(target->RewardPerHP() * damageAmount);
    if (count == 0) return;
    // A hit may come without an inventory; the collector is then null and the direct credit below
    // is skipped.
    const bool isPlayer = damagerInventory && damagerInventory->IsPlayer();
    Node* collector = damagerInventory ? damagerInventory->Transform() : nullptr;
    const Vec3 start = node().Position() + kPickupLift;
    const TemplateRef<ResourcePickup_AutoAbsorb> tmpl =
        damagableItem ? damagableItem->PickupTemplate() : TemplateRef<ResourcePickup_AutoAbsorb>();
    for (int i = 0; i < count; ++i) {
        ResourcePickup_AutoAbsorb* pickup = nullptr;
        if (tmpl)
            pickup = ResourcePickup_AutoAbsorb::Create(tmpl, damagerInventory, isPlayer,
                                                       Random::Range(kScatterMin, kScatterMax));
        if (pickup) {
            pickup->SendPickSplash(start);
            pickup->AddToInventory(damagerInventory, collector);
        } else if (damagerInventory && damagableItem) {
            // An item type without a pickup still pays: the reward is the credit, the flight only shows it.
            damagerInventory->Add(damagableItem, 1, collector);
        }
    }
    // One label per hit, placed at the node itself when notifPos is not set.
    if (NotifOverHead* label = NotifOverHead::Create(gameNotifTemplate)) {
        const Vec3 at = notifPos ? notifPos->Position() : node().Position();
        label->SetData(at, count, damagableItem ? damagableItem->Icon() : nullptr, "+");
    }
}

void DamagableRewarder::Describe(Schema<DamagableRewarder>& s) {
    s.Field("damagableObject", &DamagableRewarder::damagableObject)
        .Field("gameNotifTemplate", &DamagableRewarder::gameNotifTemplate)
        .Field("notifPos", &DamagableRewarder::notifPos);
}

}  // namespace holdout
