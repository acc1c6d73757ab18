#include "world/PopUpTween.h"

#include "feedback/TweenerHandler.h"
#include "platform/math/MathUtil.h"

namespace holdout {

void PopUpTween::Start(const Vec3& from, const Vec3& to, float seconds, const AnimationCurve& posCurve,
                       const AnimationCurve* extraHeightCurve,
                       std::function<void(const Vec3&, const Vec3&)> place, std::function<void()> done) {
    Stop();
    place_ = std::move(place);
    done_ = std::move(done);
    hasExtra_ = extraHeightCurve != nullptr;
    if (extraHeightCurve) extra_ = *extraHeightCurve;
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    if (!driver) {
        if (place_) place_(to + Vec3(0.f, hasExtra_ ? extra_.Evaluate(1.f) : 0.f, 0.f), endScale);
        if (done_) done_();
        return;
    }
    // The step and end read this object through the tween's own lambdas; the owner keeps the
    // PopUpTween alive as long as it keeps the tween (and stops it when it goes).
    tweener = std::make_shared<Tweener_Vector3>(TweenValueHelper<Vec3>(
        from, to, seconds, false, posCurve, Delegate<void(Vec3)>([this](Vec3 value) {
            const float t = tweener && tweener->valueHelper() ? tweener->valueHelper()->t : 1.f;
            const Vec3 lifted = value + Vec3(0.f, hasExtra_ ? extra_.Evaluate(t) : 0.f, 0.f);
            if (place_) place_(lifted, math::Lerp(startScale, endScale, math::Clamp01(t)));
        }),
        Delegate<void()>([this] {
            tweener.reset();
            if (done_) done_();
        })));
    driver->StartTween(tweener);
}

void PopUpTween::Stop() {
    if (!tweener) return;
    if (TweenerHandler* driver = TweenerHandler::Instance.Get()) driver->StopTween(tweener->TweenIndex());
    tweener.reset();
}

}  // namespace holdout
