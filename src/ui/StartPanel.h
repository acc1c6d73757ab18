// The start screen: a tap hides it and starts the game (GameStartEvent), which opens the in-game
// panel. With startOnAnyTouch the first touch anywhere starts it and goes on to the joystick, so
// the first drag already walks.
#pragma once

#include "ui/GameUIPanel.h"

namespace holdout {

class StartPanel : public GameUIPanel {
public:
    bool startOnAnyTouch = true;

    /// Bound to a button, or called by the first touch.
    void TapToStart();
    /// The start screen is up when the world opens.
    void OnStart() override { Show(); }
    void Update() override;
    void OnShow() override {}
    void OnHide() override {}

    static void Describe(Schema<StartPanel>& s) {
        s.Base<GameUIPanel>().Field("startOnAnyTouch", &StartPanel::startOnAnyTouch);
    }
};

}  // namespace holdout
