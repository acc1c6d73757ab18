#include "combat/Damagable_Resource.h"

#include <cmath>

#include "combat/DamagableAnimHandler.h"
#include "core/ComponentExtensions.h"
#include "platform/anim/Animation.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"

namespace holdout {

namespace {
// A healable node returns to full health this long after its revive time, counted from its last hit.
constexpr float kHealDelayBeyondRevive = 3.f;

void SetActive(const Ref<Node>& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}
}  // namespace

void Damagable_Resource::OnStart() {
    currentHP = maxHP;
    if (auto* handler = GetComponentInChildren<DamagableAnimHandler>())
        handler->ReviveAnimationFinished.Add(
            Delegate<void()>::Bind(this, &Damagable_Resource::OnReviveAnimDone));
    for (const Ref<Node>& part : parts) SetActive(part, false);
    // One frame later, so that a group's own random yaw is in place first.
    ComponentExtensions::Invoke(this, ComponentExtensions::Callback([this] {
                                    if (Node* g = graphic.Get()) {
                                        const float yaw =
                                            Random::Range(rotationOffsetRange.x, rotationOffsetRange.y);
                                        g->SetRotation(math::Euler(0.f, yaw, 0.f));
                                    }
                                }));
}

void Damagable_Resource::ApplyDamage(float damageAmount, IInventory* damagerInventory) {
    // Every hit restarts the heal timer, also one the node does not accept (felled).
    if (healRoutine) {
        healRoutine->Stop();
        healRoutine.reset();
    }
    healWaitForSecond = WaitForSeconds(reviveTime + kHealDelayBeyondRevive);
    Damagable::ApplyDamage(damageAmount, damagerInventory);
    CalculatePartsDamage();
    if (Animation* animation = myAnimation.Get()) {
        // The hit's clip cuts a regrowth short, and with it the end event that clears the stump.
        if (animation->IsPlaying("Damagable_Revive")) OnReviveAnimDone();
        animation->Play("Damagable_Damaging");
    }
}

Routine Damagable_Resource::Heal() {
    co_await healWaitForSecond;
    currentHP = maxHP;
    CalculatePartsDamage();
}

void Damagable_Resource::OnZeroHP(IInventory* inventory) {
    SetActive(carftedMark, true);
    Damagable::OnZeroHP(inventory);
    // The fraction still carried is dropped: a revived node pays afresh.
    currentRewardCount = 0.f;
    ComponentExtensions::Invoke(this, ComponentExtensions::Callback::Bind(this, &Damagable_Resource::Revive),
                                reviveTime);
}

void Damagable_Resource::Revive() {
    Damagable::Revive();
    SetActive(healthyMark, true);
    // The stages stay as they were until the next hit or heal; the stump until the clip ends.
    if (Animation* animation = myAnimation.Get()) animation->Play("Damagable_Revive");
}

void Damagable_Resource::OnReviveAnimDone() {
    SetActive(carftedMark, false);
}

int Damagable_Resource::CalculateReward(float rewardAmount) {
    currentRewardCount += rewardAmount;
    if (currentRewardCount < 1.f) return 0;
    const float whole = std::floor(currentRewardCount);
    currentRewardCount -= whole;
    return static_cast<int>(whole);
}

// k whole parts' worth of hit points lost: k = 0 shows the healthy mark alone; the first part's
// worth swaps it for every part, and each further part's worth hides one more part from the front
// of the list, so a felled node keeps only its last part next to the stump.
void Damagable_Resource::CalculatePartsDamage() {
    const int n = static_cast<int>(parts.size());
    int k = 0;
    if (n > 0 && maxHP > 0.f)
        k = std::clamp(static_cast<int>(std::floor((maxHP - currentHP) / eachPartHP())), 0, n);
    if (k == 0) {
        SetActive(healthyMark, true);
        for (const Ref<Node>& part : parts) SetActive(part, false);
        return;
    }
    SetActive(healthyMark, false);
    for (int i = 0; i < n; ++i) SetActive(parts[i], k < 2 || i > k - 2);
}

void Damagable_Resource::Describe(Schema<Damagable_Resource>& s) {
    s.Base<Damagable>()
        .Field("reviveTime", &Damagable_Resource::reviveTime)
        .Field("totalRewardAmount", &Damagable_Resource::totalRewardAmount)
        .Field("rotationOffsetRange", &Damagable_Resource::rotationOffsetRange)
        .Field("graphic", &Damagable_Resource::graphic)
        .Field("parts", &Damagable_Resource::parts)
        .Field("healthyMark", &Damagable_Resource::healthyMark)
        .Field("carftedMark", &Damagable_Resource::carftedMark)
        .Field("myAnimation", &Damagable_Resource::myAnimation);
}

}  // namespace holdout
