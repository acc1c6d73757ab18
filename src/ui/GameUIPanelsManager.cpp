#include "ui/GameUIPanelsManager.h"

#include "ui/GameUIPanel.h"

namespace holdout {

void GameUIPanelsManager::PanelUpdate(GameUIPanel& panel) {
    if (panel.IsPopup()) return;
    if (panel.IsActive() && activePanels == 0 && OnAnyPanelShow.HasSubscribers()) OnAnyPanelShow.Invoke();
    activePanels += panel.IsActive() ? 1 : -1;
    // A count never goes below nothing, even if a panel was counted out twice.
    if (activePanels < 0) activePanels = 0;
    if (activePanels == 0 && !panel.IsActive() && OnAllPanelsHide.HasSubscribers()) OnAllPanelsHide.Invoke();
}

}  // namespace holdout
