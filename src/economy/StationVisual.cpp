#include "economy/StationVisual.h"

#include "feedback/TweenerHandler.h"
#include "feedback/Tweener_Float.h"
#include "platform/ui/Image.h"

namespace holdout {

void StationVisual::OnStart() {
    FillRing(0.f);
}

void StationVisual::OnStart(float) {}

void StationVisual::OnEnterStation(float value) {
    StartFillBar(value);
}

void StationVisual::StartFillBar(float value) {
    FillRing(0.f);
    TweenRing(0.f, 1.f, value);
}

void StationVisual::OnStayStation(float) {}

void StationVisual::OnExitStation() {
    // The fill still running is stopped rather than left to race the drain: both would write the
    // ring every frame, and the fill's last value would snap it full after the visitor had gone.
    StopRingTween();
    const float current = fillBar ? fillBar->fillAmount : 0.f;
    TweenRing(current, 0.f, 0.5f);
}

void StationVisual::AfterActivation() {}

void StationVisual::FillRing(float value) {
    if (Image* ring = fillBar.Get()) ring->SetFillAmount(value);
}

void StationVisual::OnRingFilled() {
    tweener.reset();
}

void StationVisual::OnDestroy() {
    StopRingTween();
}

void StationVisual::TweenRing(float from, float to, float seconds) {
    StopRingTween();
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    if (!driver || seconds <= 0.f) {
        FillRing(to);
        return;
    }
    tweener = std::make_shared<Tweener_Float>(TweenValueHelper<float>(
        from, to, seconds, false, filCurve, Delegate<void(float)>::Bind(this, &StationVisual::FillRing),
        Delegate<void()>::Bind(this, &StationVisual::OnRingFilled)));
    driver->StartTween(tweener);
}

void StationVisual::StopRingTween() {
    if (tweener) {
        if (TweenerHandler* driver = TweenerHandler::Instance.Get()) driver->StopTween(tweener->TweenIndex());
        tweener.reset();
    }
}

void StationVisual::Describe(Schema<StationVisual>& s) {
    s.Field("fillBar", &StationVisual::fillBar).Field("filCurve", &StationVisual::filCurve);
}

}  // namespace holdout
