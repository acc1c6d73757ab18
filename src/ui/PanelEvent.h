// A data asset through which controls and components open or close a panel they hold no
// reference to: whichever panel is connected now (see UIPanelEventConnector) answers.
#pragma once

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Delegate.h"

namespace holdout {

class PanelEvent : public Asset {
public:
    /// One listener each; registering replaces the previous one.
    Delegate<void()> showListener;
    Delegate<void()> hideListener;

    void Show() {
        if (showListener) showListener();
    }
    void Hide() {
        if (hideListener) hideListener();
    }
    void RegisterShowListener(Delegate<void()> action) { showListener = std::move(action); }
    void RegisterHideListener(Delegate<void()> action) { hideListener = std::move(action); }
    void UnregisterShowListener() { showListener = {}; }
    void UnregisterHideListener() { hideListener = {}; }
    void Clear() {
        UnregisterShowListener();
        UnregisterHideListener();
    }

    static void Describe(Schema<PanelEvent>&) {}
};

}  // namespace holdout
