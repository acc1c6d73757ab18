/*
 * Mirrors the state of an InputManager found on a parent node. LateUpdate first matches visibility
 * to the touch, then converts centre and finger to canvas units, limits the knob's offset and
 * places both images.
 */
#include "player/JoystickView.h"

#include <glm/glm.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/InputManager.h"

namespace holdout {

void JoystickView::Describe(Schema<JoystickView>& s) {
    s.Field("ring", &JoystickView::ring)
        .Field("knob", &JoystickView::knob)
        .Field("knobTravel", &JoystickView::knobTravel);
}

void JoystickView::OnStart() {
    input_ = GetNode()->GetComponentInParent<InputManager>();
    // The shown_ flag starts true, so this call passes the early return in Show and really hides
    // both images.
    Show(false);
}

void JoystickView::Show(bool visible) {
    if (visible == shown_) return;
    shown_ = visible;
    if (ring) ring->GetNode()->SetActive(visible);
    if (knob) knob->GetNode()->SetActive(visible);
}

void JoystickView::LateUpdate() {
    if (!input_ || !ring || !knob) return;
    Show(input_->IsTouching());
    if (!shown_) return;
    Canvas* canvas = ring->GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.f;
    if (scale <= 0.f) return;
    // The joystick speaks in screen pixels from the bottom-left; the canvas in reference units.
    glm::vec2 centre = glm::vec2(input_->CenterPos()) / scale;
    glm::vec2 finger = glm::vec2(input_->HandlePos()) / scale;
    glm::vec2 offset = finger - centre;
    // A ring 200 wide with knobTravel 0.7 gives 0.5 * 200 * 0.7 = 70; a finger 140 away is then
    // scaled by 70 / 140.
    float reach = 0.5f * ring->Size().x * knobTravel;
    float length = glm::length(offset);
    if (length > reach && length > 0.f) offset *= reach / length;
    ring->SetAnchoredPosition(centre);
    knob->SetAnchoredPosition(centre + offset);
}

}  // namespace holdout
