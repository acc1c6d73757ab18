/*
 * Moves an image's fill amount towards the share of the price that is paid. OnStuffProvided starts
 * a tween whose values arrive at SetFill and whose end arrives at AfterFill. The tweener field
 * holds the one running fill, and StopFill cancels it before a new report, a level change or
 * destruction can clash with it.
 */
#include "ui/LevelProgressBar.h"

#include <cmath>

#include "core/LevelNumber.h"
#include "core/PartShelterReqStuffEvent.h"
#include "feedback/TweenerHandler.h"
#include "feedback/Tweener_Float.h"
#include "platform/log/Log.h"

namespace holdout {

namespace {
constexpr float kSecondsPerFullBar = 0.5f;
}

void LevelProgressBar::OnStart() {
    SetFill(0.f);
    KeepUntilDestroyed(LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &LevelProgressBar::OnLeveUp)));
    KeepUntilDestroyed(PartShelterReqStuffEvent::Subscribe(
        Delegate<void(int, int, int)>::Bind(this, &LevelProgressBar::OnStuffProvided)));
}

void LevelProgressBar::OnDestroy() {
    // The tween's delegates are bound to this bar, so it must not run on after the bar is gone.
    StopFill();
}

void LevelProgressBar::OnLeveUp(int) {
    StopFill();
    SetFill(0.f);
}

void LevelProgressBar::SetFill(float value) {
    if (Image* f = filler.Get()) f->SetFillAmount(value);
}

void LevelProgressBar::StopFill() {
    if (!tweener) return;
    if (TweenerHandler* driver = TweenerHandler::Instance.Get()) driver->StopTween(tweener->TweenIndex());
    // Dropped even when there is no driver left to tell, so the field never holds a stopped fill.
    tweener.reset();
}

void LevelProgressBar::AfterFill() {
    tweener.reset();
}

void LevelProgressBar::OnStuffProvided(int level, int total, int provided) {
    if (level != LevelNumber::Value()) return;
    Image* f = filler.Get();
    if (!f) return;
    // A NaN start would spread to every value the tween computes from it.
    if (std::isnan(f->fillAmount)) f->SetFillAmount(0.f);
    StopFill();
    if (total == 0) {
        // A price of nothing has no ratio; the bar stays where it is.
        Log::Error(" ");
        return;
    }
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
    const float target = static_cast<float>(provided) / static_cast<float>(total);
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    // A target of 0 would make a tween of zero length, and without a driver nothing would advance
    // one, so the bar jumps.
    if (target == 0.f || !driver) {
        f->SetFillAmount(target);
        return;
    }
    // The time follows the target, not the distance left: a target of 0.5 takes 0.25 s even when
    // the bar already stands at 0.4.
    tweener = std::make_shared<Tweener_Float>(
        TweenValueHelper<float>(f->fillAmount, target, target * kSecondsPerFullBar, false, {},
                                Delegate<void(float)>::Bind(this, &LevelProgressBar::SetFill),
                                Delegate<void()>::Bind(this, &LevelProgressBar::AfterFill)));
    driver->StartTween(tweener);
}

}  // namespace holdout
