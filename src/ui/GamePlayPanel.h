// The in-game panel (the gear, the upgrades button, the counters): shown once the game starts.
#pragma once

#include "ui/GameUIPanel.h"

namespace holdout {

class GamePlayPanel : public GameUIPanel {
public:
    void OnStart() override;
    void OnShow() override {}
    void OnHide() override {}

    static void Describe(Schema<GamePlayPanel>& s) { s.Base<GameUIPanel>(); }
};

}  // namespace holdout
