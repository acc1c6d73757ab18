// A button: a press that starts on the button (on one of its raycast-target graphics) and is
// released on it raises onClick. A press elsewhere that ends on it, or one that leaves it and is
// released outside, raises nothing.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace holdout {

class Button : public Component {
public:
    static void Describe(Schema<Button>& s);

    Action<> onClick;
    bool interactable = true;

    /// Interactable, enabled and on an active node.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    /// What a completed click does: raises onClick if the button is interactable.
    void Click();
    /// A press that started on the button is held.
    bool IsPressed() const { return pressed_; }

private:
    friend class UISystem;
    bool pressed_ = false;
};

}  // namespace holdout
