/*
 * Play requests pass only while unmuted; stop requests always pass and reach the shared source.
 */
#include "services/AnimationAudioPlayer.h"

#include "services/AudioPlayer.h"

namespace holdout {

void AnimationAudioPlayer::PlayAudio(AudioClip* clip) {
    if (!mute) AudioPlayer::Play(clip);
}

void AnimationAudioPlayer::StopAudio() {
    AudioPlayer::Stop();
}

}  // namespace holdout
