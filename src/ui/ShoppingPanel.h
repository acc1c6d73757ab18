// The shop panel: opens and closes, and has no content of its own yet.
#pragma once

#include "ui/GameUIPanelSingletone.h"

namespace holdout {

class ShoppingPanel : public GameUIPanelSingletone<ShoppingPanel> {
public:
    void OnShow() override {}
    void OnHide() override {}

    static void Describe(Schema<ShoppingPanel>& s) { s.Base<GameUIPanelSingletone<ShoppingPanel>>(); }
};

}  // namespace holdout
