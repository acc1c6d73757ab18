/*
 * Switches a panel between shown and hidden, with isActive_ stopping repeats so that each change
 * reaches the shared panel count once.
 */
#include "ui/GameUIPanel.h"

#include "platform/scene/Node.h"
#include "ui/GameUIPanelsManager.h"

namespace holdout {

void GameUIPanel::Show() {
    if (!GetNode()->ActiveInHierarchy() || isActive_) return;
    isActive_ = true;
    if (Node* c = content.Get()) c->SetActive(true);
    OnShow();
    if (OpenedEvent.HasSubscribers()) OpenedEvent.Invoke();
    GameUIPanelsManager::PanelUpdate(*this);
}

void GameUIPanel::Hide() {
    if (!GetNode()->ActiveInHierarchy() || !isActive_) return;
    // Must change before PanelUpdate, which reads IsActive to choose between adding and
    // subtracting 1.
    isActive_ = false;
    GameUIPanelsManager::PanelUpdate(*this);
    OnHide();
    if (ClosedEvent.HasSubscribers()) ClosedEvent.Invoke();
    if (Node* c = content.Get()) c->SetActive(false);
}

void GameUIPanel::OnDestroy() {
    // A panel destroyed while open is counted out without OnHide or ClosedEvent.
    if (!isActive_) return;
    isActive_ = false;
    GameUIPanelsManager::PanelUpdate(*this);
}

}  // namespace holdout
