// Pays the killer of an attackable: when it dies by someone's hand, that someone is credited at
// once and the reward's pickups fly to it. A death without a killer (the shield's) pays nothing.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Attackable;
class IDamagable;
class IInventory;
class ScriptableInventoryItem;

class AttackableRewarder : public Component {
public:
    // ---- authored ----
    Ref<Attackable> attackable;
    int rewardCount = 0;
    ScriptableInventoryItem* rewardItem = nullptr;

    void OnDeath(IDamagable* damagable, IInventory* inventory);

    void OnStart() override;

    static void Describe(Schema<AttackableRewarder>& s);
};

}  // namespace holdout
