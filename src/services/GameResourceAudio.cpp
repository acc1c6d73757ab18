/*
 * Only the direction of a change matters, so the last value seen is kept and compared with each
 * new one.
 */
#include "services/GameResourceAudio.h"

#include "services/HyperAudioEvent.h"

namespace holdout {

void GameResourceAudio::OnStart() {
    if (!resource) return;
    // Taken before listening: starting from 500, a first change to 480 is a fall, where a baseline
    // of 0 would make it a rise.
    last_ = resource->value();
    ListenUntilDestroyed(resource->listener, Delegate<void(int)>::Bind(this, &GameResourceAudio::OnValue));
}

void GameResourceAudio::OnValue(int value) {
    const int before = last_;
    // Updated even while disabled, so that the first change after enabling is compared with the
    // latest value.
    last_ = value;
    if (!IsActiveAndEnabled()) return;
    HyperAudioEvent* audio = value > before ? riseAudio : value < before ? fallAudio : nullptr;
    if (audio) audio->PlayClip();
}

void GameResourceAudio::Describe(Schema<GameResourceAudio>& s) {
    s.Field("resource", &GameResourceAudio::resource)
        .Field("riseAudio", &GameResourceAudio::riseAudio)
        .Field("fallAudio", &GameResourceAudio::fallAudio);
}

}  // namespace holdout
