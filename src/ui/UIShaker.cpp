/*
 * Swings the rectangle along x on a sine that fades to nothing. Shake notes the rest place, Update
 * sets each frame's offset from it, and Settle puts the rectangle back, whether time ran out or
 * the component was disabled.
 */
#include "ui/UIShaker.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void UIShaker::Shake() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // During a shake the position is a swung one; taking it as the rest place would make the
    // rectangle drift with repeated calls.
    if (!shaking_) rest_ = rect->AnchoredPosition();
    shaking_ = true;
    elapsed_ = 0.f;
}

void UIShaker::Update() {
    if (!shaking_) return;
    elapsed_ += Time::DeltaTime();
    // Also keeps a duration of 0 away from the division below.
    if (elapsed_ >= duration) return Settle();
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return Settle();
    constexpr float kTwoPi = 6.2831853f;
    // Falls from 1 to 0: halfway through, an amplitude of 18 swings at most 9 units.
    const float fade = 1.f - elapsed_ / duration;
    rect->SetAnchoredPosition(rest_ +
                              glm::vec2(amplitude * fade * std::sin(kTwoPi * frequency * elapsed_), 0.f));
}

void UIShaker::OnDisable() {
    // Before the first shake rest_ is still (0, 0), and settling would move the rectangle there.
    if (shaking_) Settle();
}

void UIShaker::Settle() {
    shaking_ = false;
    if (auto* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(rest_);
}

void UIShaker::Describe(Schema<UIShaker>& s) {
    s.Field("duration", &UIShaker::duration)
        .Field("amplitude", &UIShaker::amplitude)
        .Field("frequency", &UIShaker::frequency);
}

}  // namespace holdout
