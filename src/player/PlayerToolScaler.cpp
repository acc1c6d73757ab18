/*
 * Each swing-start event replaces any running scale tween with a new one, timed from the damage
 * state's swing length. The tween driver then calls OnScaleStep to write the node's scale and
 * OnScaleDone to drop the tween.
 */
#include "player/PlayerToolScaler.h"

#include <algorithm>

#include "core/PlayerStartDamageEvent.h"
#include "feedback/TweenerHandler.h"
#include "feedback/Tweener_Vector3.h"
#include "platform/scene/Node.h"
#include "player/PlayerState_Damage.h"

namespace holdout {

namespace {
// The swell ends a little before the swing does.
constexpr float kEndBeforeSwing = 0.1f;
// A swing too short for that still gets a one-step tween instead of none.
constexpr float kShortestTween = 0.01f;
}  // namespace

void PlayerToolScaler::OnStart() {
    KeepUntilDestroyed(
        PlayerStartDamageEvent::Subscribe(Delegate<void()>::Bind(this, &PlayerToolScaler::OnStartDamage)));
}

void PlayerToolScaler::OnStartDamage() {
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    if (!driver) return;
    if (tweener) {
        // Two tweens running at once would both write this node's scale, so the earlier one is
        // stopped before it is released.
        driver->StopTween(tweener->TweenIndex());
        tweener.reset();
    }
    const PlayerState_Damage* state = playerState_Damage.Get();
    const float length = state ? state->DamageAnimLength() : 0.f;
    // A swing of 0.8 s gives a tween of 0.7 s; one of 0.05 s, or a missing state with length 0,
    // gives 0.01 s.
    tweener = std::make_shared<Tweener_Vector3>(
        TweenValueHelper<Vec3>(startScale, targetScale, std::max(length - kEndBeforeSwing, kShortestTween),
                               false, {}, Delegate<void(Vec3)>::Bind(this, &PlayerToolScaler::OnScaleStep),
                               Delegate<void()>::Bind(this, &PlayerToolScaler::OnScaleDone)));
    driver->StartTween(tweener);
}

void PlayerToolScaler::OnScaleStep(Vec3 value) {
    const auto* values = tweener ? tweener->valueHelper() : nullptr;
    const float t = values ? values->t : 0.f;
    // The offset is uniform: a tweened scale of 1.2 with an offset of 0.1 becomes 1.3 on that
    // axis.
    node().SetLocalScale(value + Vec3(1.f) * offsetCurve.Evaluate(t));
}

void PlayerToolScaler::OnScaleDone() {
    // Leaves the pointer null, so the next swing finds nothing to stop.
    tweener.reset();
}

void PlayerToolScaler::Describe(Schema<PlayerToolScaler>& s) {
    s.Field("playerState_Damage", &PlayerToolScaler::playerState_Damage)
        .Field("startScale", &PlayerToolScaler::startScale)
        .Field("targetScale", &PlayerToolScaler::targetScale)
        .Field("curve", &PlayerToolScaler::curve)
        .Field("offsetCurve", &PlayerToolScaler::offsetCurve);
}

}  // namespace holdout
