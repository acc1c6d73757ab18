// What a station shows: a ring that fills during the activation time and drains when the
// visitor leaves. The kinds add effects (the standard spot) or a price that is paid off.
#pragma once

#include <memory>

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Image;
class Tweener_Float;

class StationVisual : public Component {
public:
    /// The fill ring (a radially filled image).
    Ref<Image> fillBar;
    /// Shapes the fill over time.
    AnimationCurve filCurve = AnimationCurve::Identity();
    /// The running fill or drain, or null.
    std::shared_ptr<Tweener_Float> tweener;

    Image* FillBar() const { return fillBar.Get(); }

    /// Before the first frame: an empty ring.
    void OnStart() override;
    virtual void OnStart(float value);
    virtual void OnEnterStation(float value);
    /// Fills the ring from 0 to 1 over `value` seconds along filCurve.
    virtual void StartFillBar(float value);
    virtual void OnStayStation(float value);
    /// Drains the ring from its current fill to 0 in half a second.
    virtual void OnExitStation();
    virtual void AfterActivation();

    void FillRing(float value);
    void OnRingFilled();

    void OnDestroy() override;

    static void Describe(Schema<StationVisual>& s);

protected:
    /// Tweens the ring from `from` to `to` over `seconds`, replacing any running fill.
    void TweenRing(float from, float to, float seconds);
    void StopRingTween();
};

}  // namespace holdout
