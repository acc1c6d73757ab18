// A screen panel that opens and closes by showing and hiding its content node. Shown panels that
// are not popups are counted by GameUIPanelsManager.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class GameUIPanel : public Component {
public:
    /// Shown and hidden with the panel.
    Ref<Node> content;
    Action<> OpenedEvent;
    Action<> ClosedEvent;

    bool IsActive() const { return isActive_; }
    /// Popups are not counted as full-screen panels.
    virtual bool IsPopup() const { return false; }
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    /// Nothing when the node is inactive or the panel is shown already.
    virtual void Show();
    /// Nothing when the node is inactive or the panel is hidden already.
    virtual void Hide();
    void OnDestroy() override;

    static void Describe(Schema<GameUIPanel>& s) { s.Field("content", &GameUIPanel::content); }

private:
    bool isActive_ = false;
};

}  // namespace holdout
