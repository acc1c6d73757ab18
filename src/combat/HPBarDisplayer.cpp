/*
 * Turns an Attackable's damage and zero-HP events into the showing and hiding of this component's
 * own node. A hit activates the node, restarts the single hide timer and refreshes label and fill;
 * zero hit points cancel that timer and hide the node at once. OnStart subscribes until
 * destruction rather than while enabled, because the node is inactive between hits and must still
 * hear the next one.
 */
#include "combat/HPBarDisplayer.h"

#include "combat/Attackable.h"
#include "core/ComponentExtensions.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

namespace holdout {

namespace {
using HitHandler = Delegate<void(float, IInventory*)>;
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;
constexpr float kHideDelay = 2.f;
}  // namespace

void HPBarDisplayer::OnStart() {
    if (Attackable* a = attackable.Get()) {
        ListenUntilDestroyed(a->DamageEvent(), HitHandler::Bind(this, &HPBarDisplayer::OnDamage));
        ListenUntilDestroyed(a->ZeroHPEvent(), ZeroHPHandler::Bind(this, &HPBarDisplayer::OnZeroHP));
    }
    if (Image* image = bar.Get()) image->SetFillAmount(0.f);
    node().SetActive(false);
}

void HPBarDisplayer::SetFill() {
    Attackable* a = attackable.Get();
    Image* image = bar.Get();
    if (!a || !image) return;
    // A maximum of zero gives an empty bar instead of a division by zero; 30 of 120 hit points
    // fill 0.25.
    image->SetFillAmount(a->MaxHP() > 0.f ? a->CurrentHP() / a->MaxHP() : 0.f);
}

void HPBarDisplayer::ShowHit(float damageAmount) {
    if (NotifOverHead* label = NotifOverHead::Create(notifOverHeadTemplate)) {
        const Vec3 at = bar ? bar->node().Position() : node().Position();
        label->SetData(at, static_cast<int>(damageAmount), nullptr, "-");
    }
    SetFill();
}

void HPBarDisplayer::OnDamage(float damageAmount, IInventory* /*inventory*/) {
    node().SetActive(true);
    const auto hide = Delegate<void()>::Bind(this, &HPBarDisplayer::AftetrDamage);
    // Without this, hits at 0 s and 1.5 s would hide the bar at 2 s instead of 3.5 s.
    ComponentExtensions::CancelInvoke(this, hide);
    ComponentExtensions::Invoke(this, hide, kHideDelay);
    ShowHit(damageAmount);
}

void HPBarDisplayer::AftetrDamage() {
    node().SetActive(false);
}

void HPBarDisplayer::OnZeroHP(IDamagable* /*damagable*/, IInventory* /*inventory*/) {
    ComponentExtensions::CancelInvoke(this, Delegate<void()>::Bind(this, &HPBarDisplayer::AftetrDamage));
    node().SetActive(false);
}

void HPBarDisplayer::Describe(Schema<HPBarDisplayer>& s) {
    s.Field("attackable", &HPBarDisplayer::attackable)
        .Field("notifOverHeadTemplate", &HPBarDisplayer::notifOverHeadTemplate)
        .Field("bar", &HPBarDisplayer::bar);
}

}  // namespace holdout
