#include "ui/GamePlayPanel.h"

#include "core/GameStartEvent.h"

namespace holdout {

void GamePlayPanel::OnStart() {
    GameStartEvent* start = SimpleGameEvent<GameStartEvent>::EventObject.Get();
    if (!start) return;
    // The game may have started before this panel's first frame (a start screen tapped at once).
    if (start->isActive) {
        Show();
        return;
    }
    ListenUntilDestroyed(start->listener,
                         Delegate<void()>::Bind(static_cast<GameUIPanel*>(this), &GameUIPanel::Show));
}

}  // namespace holdout
