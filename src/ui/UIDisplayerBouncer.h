// Bounces a UI element's scale once: a request while a bounce runs rides on it (the new target
// takes over the running bounce).
#pragma once

#include <memory>

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Tweener_Float;

class UIDisplayerBouncer : public Component {
public:
    AnimationCurve bounceCurve = AnimationCurve::Identity();
    /// The scale offset over the bounce, as a fraction of bounceOffsetPeak.
    AnimationCurve bounceOffsetCurve;
    float bounceOffsetPeak = 0.2f;
    /// Seconds.
    float bounceTime = 0.25f;
    /// The running bounce, or null.
    std::shared_ptr<Tweener_Float> tweener;
    /// The node being bounced.
    Ref<Node> target;
    Action<> OnBounceEnds;

    void PlayBounceAnima(Node* target);
    void OnBounce(float value);
    void AfterBounce();
    bool IsBouncing() const { return tweener != nullptr; }

    void OnDestroy() override;

    static void Describe(Schema<UIDisplayerBouncer>& s);
};

}  // namespace holdout
