/*
 * Subscribes once at start for the life of the node; without a game event it stays silent.
 */
#include "services/GameEventAudio.h"

#include "services/HyperAudioEvent.h"

namespace holdout {

void GameEventAudio::OnStart() {
    if (gameEvent)
        ListenUntilDestroyed(gameEvent->listener, Delegate<void()>::Bind(this, &GameEventAudio::Play));
}

void GameEventAudio::Play() {
    // The subscription outlasts disabling, so the active state is tested at each raise.
    if (audioEvent && IsActiveAndEnabled()) audioEvent->PlayClip();
}

void GameEventAudio::Describe(Schema<GameEventAudio>& s) {
    s.Field("gameEvent", &GameEventAudio::gameEvent).Field("audioEvent", &GameEventAudio::audioEvent);
}

}  // namespace holdout
