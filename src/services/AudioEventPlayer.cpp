/*
 * Starting, stopping and restarting all work on the source that the sound event remembers from its
 * last play. Switching the sound on calls the same start routine as the first frame.
 */
#include "services/AudioEventPlayer.h"

#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"
#include "services/HyperAudioEvent.h"

namespace holdout {

void AudioEventPlayer::OnStart() {
    ListenUntilDestroyed(AudioManager::SoundSwitched,
                         Delegate<void(bool)>::Bind(this, &AudioEventPlayer::OnSoundSwitched));
    Begin();
}

void AudioEventPlayer::Begin() {
    if (!audioEvent) return;
    AudioSource* playing = audioEvent->cachedSource.Get();
    // If the event's clip is already sounding, it is left to run on, so a second start neither
    // restarts nor doubles the music.
    if (playing && playing->IsPlaying() && playing->Clip() == audioEvent->GetClip()) return;
    audioEvent->PlayClip();
}

void AudioEventPlayer::End() {
    if (!audioEvent) return;
    // Only a looping source is stopped by this call; a one-shot plays to its end.
    if (AudioSource* source = audioEvent->cachedSource.Get())
        AudioManager::StopSource(audioEvent->clipType, source);
}

void AudioEventPlayer::OnSoundSwitched(bool on) {
    if (on && IsActiveAndEnabled()) Begin();
}

void AudioEventPlayer::OnDisable() {
    End();
}

void AudioEventPlayer::OnDestroy() {
    End();
}

void AudioEventPlayer::Describe(Schema<AudioEventPlayer>& s) {
    s.Field("audioEvent", &AudioEventPlayer::audioEvent);
}

}  // namespace holdout
