// Fades one property of a renderer's material (through its property block) from a start value to
// an end value over a time, along a curve; the kinds say which property and how to blend.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderable.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

template <class T>
class MaterialPropertyLerper : public Component {
public:
    Ref<Renderable> myRenderer;
    /// Seconds.
    float lerpTime = 1.f;
    AnimationCurve lerpCurve = AnimationCurve::Identity();
    /// Raised when a fade reaches its end; listeners are dropped when the component is disabled.
    Action<> OnLerpEnds;
    MaterialPropertyBlock propertyBlock;

    virtual T Start() const = 0;
    virtual void SetStart(const T& value) = 0;
    virtual T End() const = 0;
    virtual void SetEnd(const T& value) = 0;
    virtual void StartLerp() = 0;
    virtual void OnLerp(T value) = 0;
    virtual void OnLErpEnd() {
        if (OnLerpEnds.HasSubscribers()) OnLerpEnds.Invoke();
    }
    void OnDisable() override { OnLerpEnds.Clear(); }

    static void Describe(Schema<MaterialPropertyLerper>& s) {
        s.Field("myRenderer", &MaterialPropertyLerper::myRenderer)
            .Field("lerpTime", &MaterialPropertyLerper::lerpTime)
            .Field("lerpCurve", &MaterialPropertyLerper::lerpCurve);
    }
};

}  // namespace holdout
