// Makes the tool in the player's hand swell during each swing: at the swing's start event a
// 3-vector tween runs from startScale to targetScale over the swing, with an offset curve on top.
#pragma once

#include <memory>

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class PlayerState_Damage;
class Tweener_Vector3;

class PlayerToolScaler : public Component {
public:
    // ---- authored ----
    Ref<PlayerState_Damage> playerState_Damage;
    Vec3 startScale{1.f};
    Vec3 targetScale{1.f};
    /// Not read.
    AnimationCurve curve;
    /// Added to every axis of the tweened scale, by the tween's progress.
    AnimationCurve offsetCurve;

    /// The running scale tween; null when none runs.
    std::shared_ptr<Tweener_Vector3> tweener;

    /// The swing's start event.
    void OnStartDamage();

    void OnStart() override;

    static void Describe(Schema<PlayerToolScaler>& s);

private:
    void OnScaleStep(Vec3 value);
    void OnScaleDone();
};

}  // namespace holdout
