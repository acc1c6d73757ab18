/*
 * Bounces a node's scale with a tween that supplies the progress while its value rests at 1;
 * OnBounce adds the curve's offset to that value. A non-null tweener marks a running bounce, and
 * AfterBounce clears it before telling subscribers, so a handler can start the next bounce at
 * once.
 */
#include "ui/UIDisplayerBouncer.h"

#include "feedback/TweenerHandler.h"
#include "feedback/Tweener_Float.h"
#include "platform/scene/Node.h"

namespace holdout {

void UIDisplayerBouncer::PlayBounceAnima(Node* node) {
    target = Ref<Node>(node);
    if (tweener) return;
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    if (!driver) return;
    tweener = std::make_shared<Tweener_Float>(
        TweenValueHelper<float>(1.f, 1.f, bounceTime, false, bounceCurve,
                                Delegate<void(float)>::Bind(this, &UIDisplayerBouncer::OnBounce),
                                Delegate<void()>::Bind(this, &UIDisplayerBouncer::AfterBounce)));
    driver->StartTween(tweener);
}

void UIDisplayerBouncer::OnBounce(float value) {
    const TweenValueHelper<float>* h = tweener ? tweener->valueHelper() : nullptr;
    const float t = h ? h->t : 0.f;
    // With the default peak of 0.2, a curve value of 0.5 gives 0.5 * 0.2 + 1 = 1.1. The result
    // replaces the node's local scale on all three axes.
    const float s = bounceOffsetCurve.Evaluate(t) * bounceOffsetPeak + value;
    if (Node* n = target.Get()) n->SetLocalScale(glm::vec3(s));
}

void UIDisplayerBouncer::AfterBounce() {
    tweener.reset();
    if (OnBounceEnds.HasSubscribers()) OnBounceEnds.Invoke();
}

void UIDisplayerBouncer::OnDestroy() {
    // The tween's delegates are bound to this object, so it is stopped before the object goes
    // away.
    if (tweener)
        if (TweenerHandler* driver = TweenerHandler::Instance.Get()) driver->StopTween(tweener->TweenIndex());
    tweener.reset();
}

void UIDisplayerBouncer::Describe(Schema<UIDisplayerBouncer>& s) {
    s.Field("bounceCurve", &UIDisplayerBouncer::bounceCurve)
        .Field("bounceOffsetCurve", &UIDisplayerBouncer::bounceOffsetCurve)
        .Field("bounceOffsetPeak", &UIDisplayerBouncer::bounceOffsetPeak)
        .Field("bounceTime", &UIDisplayerBouncer::bounceTime);
}

}  // namespace holdout
