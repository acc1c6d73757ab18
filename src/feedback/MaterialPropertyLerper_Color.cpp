/*
 * Drives a renderer's "_Color" with a tween. OnEnable shows the start colour, StartLerp builds a
 * tween that feeds its values to OnLerp and reports completion to OnLErpEnd, and without a driver
 * StartLerp makes those two calls itself. While tweener is set, further StartLerp calls do
 * nothing.
 */
#include "feedback/MaterialPropertyLerper_Color.h"

#include "feedback/TweenerHandler.h"

namespace holdout {

void MaterialPropertyLerper_Color::OnEnable() {
    Renderable* r = myRenderer.Get();
    if (!r) return;
    r->GetPropertyBlock(propertyBlock);
    propertyBlock.SetColor("_Color", start);
    r->SetPropertyBlock(propertyBlock);
}

void MaterialPropertyLerper_Color::StartLerp() {
    if (tweener) return;
    propertyBlock = MaterialPropertyBlock();
    tweener = std::make_shared<Tweener_Color>(
        TweenValueHelper<Color>(start, end, lerpTime, false, lerpCurve,
                                Delegate<void(Color)>::Bind(this, &MaterialPropertyLerper_Color::OnLerp),
                                Delegate<void()>::Bind(this, &MaterialPropertyLerper_Color::OnLErpEnd)));
    if (TweenerHandler* driver = TweenerHandler::Instance.Get()) {
        driver->StartTween(tweener);
    } else {
        // No tween driver in the scene: the fade lands at once.
        OnLerp(end);
        OnLErpEnd();
    }
}

void MaterialPropertyLerper_Color::OnLerp(Color value) {
    Renderable* r = myRenderer.Get();
    if (!r) return;
    // The renderer's current block is read first, so other properties already set on it are
    // written back along with the new colour.
    r->GetPropertyBlock(propertyBlock);
    propertyBlock.SetColor("_Color", value);
    r->SetPropertyBlock(propertyBlock);
}

void MaterialPropertyLerper_Color::OnLErpEnd() {
    // Released before the listeners run, so one of them can call StartLerp again; with tweener
    // still set, that call would return at once.
    tweener.reset();
    MaterialPropertyLerper<Color>::OnLErpEnd();
}

void MaterialPropertyLerper_Color::OnDisable() {
    tweener.reset();
    MaterialPropertyLerper<Color>::OnDisable();
}

void MaterialPropertyLerper_Color::Describe(Schema<MaterialPropertyLerper_Color>& s) {
    s.Base<MaterialPropertyLerper<Color>>()
        .Field("start", &MaterialPropertyLerper_Color::start)
        .Field("end", &MaterialPropertyLerper_Color::end);
}

}  // namespace holdout
