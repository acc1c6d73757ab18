// A harvestable node (a tree, a rock): its damage stages show progressively as it loses hit
// points, every hit pays out its share of the node's reward (fractions carried from hit to hit),
// and a felled node keeps its stump and revives by itself after its revive time.
#pragma once

#include <vector>

#include "combat/Damagable.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class Animation;

class Damagable_Resource : public Damagable {
public:
    // ---- authored ----
    /// Seconds from zero hit points to revival.
    float reviveTime = 0.f;
    /// Reward items for a full HP's worth of damage.
    int totalRewardAmount = 0;
    /// Degrees (min, max) of the random yaw given to `graphic`.
    Vec2 rotationOffsetRange{0.f, 0.f};
    Ref<Node> graphic;
    /// The damage stages, shown progressively as hit points fall.
    std::vector<Ref<Node>> parts;
    /// Shown while undamaged and after revival.
    Ref<Node> healthyMark;
    /// The felled look (stump): shown from zero hit points until the revive clip has ended.
    Ref<Node> carftedMark;
    /// Plays "Damagable_Damaging" and "Damagable_Revive".
    Ref<Animation> myAnimation;

    // ---- run time ----
    /// Remade at every hit: reviveTime + 3 seconds.
    WaitForSeconds healWaitForSecond;
    /// The fraction of a reward item carried from hit to hit.
    float currentRewardCount = 0.f;

    /// Hit points per damage stage.
    float eachPartHP() const { return maxHP / static_cast<float>(parts.size()); }
    float RewardPerHP() const override { return static_cast<float>(totalRewardAmount) / maxHP; }
    float ReviveTime() const override { return reviveTime; }

    void OnStart() override;
    void ApplyDamage(float damageAmount, IInventory* damagerInventory) override;
    Routine Heal() override;
    void OnZeroHP(IInventory* inventory) override;
    void Revive() override;
    int CalculateReward(float rewardAmount) override;
    /// Shows the stages for the hit points lost: see the .cpp.
    virtual void CalculatePartsDamage();

    /// The end event of the revive clip.
    void OnReviveAnimDone();

    static void Describe(Schema<Damagable_Resource>& s);
};

}  // namespace holdout
