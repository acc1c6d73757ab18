// Turns the hits on a target into reward: for every hit that completes whole items it credits the
// damager at once, flies one pickup per item to it and shows a "+n" label.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Damagable;
class IInventory;
class NotifOverHead;
class ScriptableInventoryItem;

class DamagableRewarder : public Component {
public:
    // ---- authored ----
    Ref<Damagable> damagableObject;
    TemplateRef<NotifOverHead> gameNotifTemplate;
    /// Where the label appears.
    Ref<Node> notifPos;

    /// The target's RewardItem, set before the first frame.
    ScriptableInventoryItem* damagableItem = nullptr;

    void OnStart() override;
    /// One hit on the target.
    void OnDamage(float damageAmount, IInventory* damagerInventory);

    static void Describe(Schema<DamagableRewarder>& s);
};

}  // namespace holdout
