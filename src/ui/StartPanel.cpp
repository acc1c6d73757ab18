/*
 * Hides the start screen, then raises GameStartEvent, on a button click or a touch.
 */
#include "ui/StartPanel.h"

#include "core/GameStartEvent.h"
#include "platform/input/Input.h"

namespace holdout {

void StartPanel::TapToStart() {
    Hide();
    SimpleGameEvent<GameStartEvent>::Invoke();
}

void StartPanel::Update() {
    // The IsActive check keeps touches made after the panel is hidden from starting the game
    // again.
    if (startOnAnyTouch && IsActive() && Input::GetPointerDown()) TapToStart();
}

}  // namespace holdout
