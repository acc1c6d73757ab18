// A panel there is one of per scene (the shop, the upgrades), reached statically through T.
#pragma once

#include "platform/scene/Delegate.h"
#include "ui/GameUIPanel.h"

namespace holdout {

template <class T>
class GameUIPanelSingletone : public GameUIPanel {
public:
    /// The scene's panel; empty once it is destroyed.
    static inline Ref<T> Instance;

    /// Each does nothing while there is no instance.
    static void ShowPanel() {
        if (T* p = Instance.Get()) p->Show();
    }
    static void HidePanel() {
        if (T* p = Instance.Get()) p->Hide();
    }
    static void RegisterClosedListener(Delegate<void()> action) {
        if (T* p = Instance.Get()) p->ClosedEvent.Add(std::move(action));
    }
    static void UnregisterClosedListener(const Delegate<void()>& action) {
        if (T* p = Instance.Get()) p->ClosedEvent.Remove(action);
    }
    static void RegisterOpenedListener(Delegate<void()> action) {
        if (T* p = Instance.Get()) p->OpenedEvent.Add(std::move(action));
    }
    static void UnregisterOpenedListener(const Delegate<void()>& action) {
        if (T* p = Instance.Get()) p->OpenedEvent.Remove(action);
    }

    void OnCreate() override { Instance = Ref<T>(static_cast<T*>(this)); }
    void OnDestroy() override {
        GameUIPanel::OnDestroy();
        if (Instance.Unchecked() == static_cast<T*>(this)) Instance.Reset();
    }

    static void Describe(Schema<GameUIPanelSingletone>& s) { s.template Base<GameUIPanel>(); }
};

}  // namespace holdout
