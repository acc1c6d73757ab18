// One request for a focus shot: what to show, for how long, after what delay, and whether the
// player loses the joystick meanwhile and gets the camera back afterwards.
#pragma once

#include "platform/scene/Delegate.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

namespace holdout {

struct CameraFocusData {
    /// The node to show.
    Ref<Node> target;
    /// Seconds to hold, counted from the start of the pan.
    float focusTime = 0.f;
    /// Seconds of game time before the request joins the queue.
    float delay = 0.f;
    /// The joystick is switched off during the shot.
    bool cutOffInput = false;
    /// Return to the player when this is the last queued shot.
    bool autoFocusBack = false;
    /// Raised when the shot starts; may be unset.
    Delegate<void()> OnFucused;

    CameraFocusData() = default;
    CameraFocusData(Node* target_, float focusTime_, float delay_, bool cutOffInput_, bool autoFocusBack_,
                    Delegate<void()> onFocused = {})
        : target(target_),
          focusTime(focusTime_),
          delay(delay_),
          cutOffInput(cutOffInput_),
          autoFocusBack(autoFocusBack_),
          OnFucused(std::move(onFocused)) {}
};

}  // namespace holdout
