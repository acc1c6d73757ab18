// Connects the panel on its node to a panel event while enabled: the event's Show and Hide then
// open and close this panel. A later connector of the same event takes it over.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class GameUIPanel;
class PanelEvent;

class UIPanelEventConnector : public Component {
public:
    PanelEvent* panelEvent = nullptr;
    /// The panel on the same node, found on creation.
    Ref<GameUIPanel> uiPanel;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Schema<UIPanelEventConnector>& s);
};

}  // namespace holdout
