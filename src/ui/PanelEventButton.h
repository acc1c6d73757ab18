// Lets a button open or close a panel it holds no reference to, through the panel's event asset.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "ui/PanelEvent.h"

namespace holdout {

class PanelEventButton : public Component {
public:
    PanelEvent* panelEvent = nullptr;

    /// Bound to the button.
    void ShowPanel() {
        if (panelEvent) panelEvent->Show();
    }
    void HidePanel() {
        if (panelEvent) panelEvent->Hide();
    }

    static void Describe(Schema<PanelEventButton>& s) {
        s.Field("panelEvent", &PanelEventButton::panelEvent);
    }
};

}  // namespace holdout
