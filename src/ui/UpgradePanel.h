// The upgrade panel, opened from the in-game panel; its offers are an UpgradeShop on its content.
#pragma once

#include "ui/GameUIPanelSingletone.h"

namespace holdout {

class UpgradePanel : public GameUIPanelSingletone<UpgradePanel> {
public:
    /// Bound to the panel's open and close buttons.
    void Open() { Show(); }
    void Close() { Hide(); }
    void OnShow() override {}
    void OnHide() override {}

    static void Describe(Schema<UpgradePanel>& s) { s.Base<GameUIPanelSingletone<UpgradePanel>>(); }
};

}  // namespace holdout
