/*
 * Runs the player's hit, heal and revive cycle on top of Attackable. An accepted hit stops the
 * healing under way and renews its delay, Heal then raises the hit points frame by frame, and zero
 * health schedules Revive.
 */
#include "player/PlayerHPHandler.h"

#include <algorithm>

#include "core/ComponentExtensions.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "player/PlayerShelterDetector.h"

namespace holdout {

void PlayerHPHandler::OnStart() {
    Attackable::OnStart();
    waitForEndOfFrame = WaitForEndOfFrame{};
}

bool PlayerHPHandler::IsAttackable() const {
    const PlayerShelterDetector* detector = shelterDetector.Get();
    // Without a detector the player counts as outside the shelter.
    return IsDamagable() && !(detector && detector->IsInsideShelter());
}

void PlayerHPHandler::ApplyDamage(float amount, IInventory* damagerInventory) {
    if (!IsDamagable()) return;
    if (healRoutine) {
        healRoutine->Stop();
        healRoutine.reset();
    }
    // Renewed before the base call, so that a healing started from there waits the full delay.
    healWaitForSecond = WaitForSeconds(healDelay);
    Attackable::ApplyDamage(amount, damagerInventory);
}

void PlayerHPHandler::ApplyBulletDamage(float damageAmount, IInventory* damagerInventory, const Vec3&) {
    ApplyDamage(damageAmount, damagerInventory);
}

Routine PlayerHPHandler::Heal() {
    co_await healWaitForSecond;
    // Missing points set the length: 40 of 100 at 0.05 gives 3 seconds. At full health it ends
    // without AfterHealEvent.
    healDuration = (maxHP - currentHP) * healTimeFor1HP;
    if (healDuration <= 0.f) co_return;
    const float h0 = currentHP;
    float t = 0.f;
    float elapsed = 0.f;
    for (;;) {
        if (t >= 1.f) {
            AfterHealEvent.Invoke();
            co_return;
        }
        if (!IsDamagable()) co_return;
        t = elapsed / healDuration;
        // Capped at the duration, so a last step runs with t at exactly 1 before the loop ends.
        elapsed = std::min(elapsed + Time::DeltaTime(), healDuration);
        currentHP = h0 + (maxHP - h0) * std::clamp(healCurve.Evaluate(t), 0.f, 1.f);
        HealingEvent.Invoke(currentHP);
        co_await waitForEndOfFrame;
    }
}

void PlayerHPHandler::OnZeroHP(IInventory* inventory) {
    // Must precede the Invoke below, or it would cancel the revival too.
    ComponentExtensions::CancelAllInvoke(this);
    const Vec3 place = deathPlace ? deathPlace->Position() : node().Position();
    ParticlePool::Create(deathBloodParticle, place + Vec3(0.f, 0.1f, 0.f), 2.f, true, true, 1.f);
    Attackable::OnZeroHP(inventory);
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &PlayerHPHandler::Revive), reviveTime);
}

void PlayerHPHandler::Describe(Schema<PlayerHPHandler>& s) {
    s.Base<Attackable>()
        .Field("reviveTime", &PlayerHPHandler::reviveTime)
        .Field("healDelay", &PlayerHPHandler::healDelay)
        .Field("healTimeFor1HP", &PlayerHPHandler::healTimeFor1HP)
        .Field("healCurve", &PlayerHPHandler::healCurve)
        .Field("shelterDetector", &PlayerHPHandler::shelterDetector)
        .Field("deathBloodParticle", &PlayerHPHandler::deathBloodParticle)
        .Field("deathPlace", &PlayerHPHandler::deathPlace);
}

}  // namespace holdout
