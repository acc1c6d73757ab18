/*
 * Binds the panel's Show and Hide to the event asset on enable and clears both on disable and on
 * destroy. The delegates point at the panel itself, so they must not stay in the asset once the
 * panel is gone.
 */
#include "ui/UIPanelEventConnector.h"

#include "platform/scene/Node.h"
#include "ui/GameUIPanel.h"
#include "ui/PanelEvent.h"

namespace holdout {

void UIPanelEventConnector::OnCreate() {
    uiPanel = Ref<GameUIPanel>(GetComponent<GameUIPanel>());
}

void UIPanelEventConnector::OnEnable() {
    GameUIPanel* panel = uiPanel.Get();
    // Without an event or a panel nothing is registered, and the event keeps the listeners it had.
    if (!panelEvent || !panel) return;
    panelEvent->RegisterShowListener(Delegate<void()>::Bind(panel, &GameUIPanel::Show));
    panelEvent->RegisterHideListener(Delegate<void()>::Bind(panel, &GameUIPanel::Hide));
}

void UIPanelEventConnector::OnDisable() {
    if (panelEvent) panelEvent->Clear();
}

void UIPanelEventConnector::OnDestroy() {
    if (panelEvent) panelEvent->Clear();
}

void UIPanelEventConnector::Describe(Schema<UIPanelEventConnector>& s) {
    s.Field("panelEvent", &UIPanelEventConnector::panelEvent);
}

}  // namespace holdout
