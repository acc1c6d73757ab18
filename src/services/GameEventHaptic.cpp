/*
 * Each raise of the event runs through one switch that turns the authored effect into the matching
 * haptics call. The subscription is made once at start and ends with the node.
 */
#include "services/GameEventHaptic.h"

#include "services/VibrationManager.h"

namespace holdout {

void GameEventHaptic::OnStart() {
    if (gameEvent)
        ListenUntilDestroyed(gameEvent->listener, Delegate<void()>::Bind(this, &GameEventHaptic::Pulse));
}

void GameEventHaptic::Pulse() {
    // A disabled component is still subscribed, so raises that arrive meanwhile are dropped here.
    if (!IsActiveAndEnabled()) return;
    switch (effect) {
        case HapticEffect::Click:
            VibrationManager::CLICK();
            break;
        case HapticEffect::HeavyClick:
            VibrationManager::HEAVY_CLICK();
            break;
        case HapticEffect::DoubleClick:
            VibrationManager::DOUBLE_CLICK();
            break;
        case HapticEffect::Tick:
            VibrationManager::TICK();
            break;
    }
}

void GameEventHaptic::Describe(Schema<GameEventHaptic>& s) {
    s.Field("gameEvent", &GameEventHaptic::gameEvent).Field("effect", &GameEventHaptic::effect);
}

}  // namespace holdout
