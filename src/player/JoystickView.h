// Shows the floating joystick while a touch is held: a ring where the touch started (the
// joystick's centre, which follows the finger in free-move mode) and a knob under the finger,
// kept inside the ring. Both are images on the joystick's own screen canvas.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

template <class T>
class Schema;
class InputManager;
class RectTransform;

class JoystickView : public Component {
public:
    static void Describe(Schema<JoystickView>& s);

    void OnStart() override;
    void LateUpdate() override;

    /// The ring drawn at the joystick's centre.
    Ref<RectTransform> ring;
    /// The knob drawn under the finger.
    Ref<RectTransform> knob;
    /// The knob's farthest distance from the centre, as a fraction of the ring's radius.
    float knobTravel = 0.7f;

private:
    void Show(bool visible);

    Ref<InputManager> input_;
    bool shown_ = true;
};

}  // namespace holdout
