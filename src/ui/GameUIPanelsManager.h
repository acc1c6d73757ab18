// Knows whether any full-screen panel is open: counts the shown panels that are not popups and
// tells when the first opens and when the last closes.
#pragma once

#include "platform/scene/Action.h"

namespace holdout {

class GameUIPanel;

class GameUIPanelsManager {
public:
    /// Raised when a panel opens while none was open.
    static inline Action<> OnAnyPanelShow;
    /// Raised when the last open panel closes.
    static inline Action<> OnAllPanelsHide;
    /// Open non-popup panels.
    static inline int activePanels = 0;

    static bool IsAnyPanelActive() { return activePanels > 0; }
    /// Counts `panel` in or out after its IsActive changed.
    static void PanelUpdate(GameUIPanel& panel);
};

}  // namespace holdout
