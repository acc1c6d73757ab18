/*
 * The controls act only while the cached source still carries this event's clip, so a source since
 * reused for another sound is left alone.
 */
#include "services/HyperAudioEvent_loop.h"

#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"

namespace holdout {

void HyperAudioEvent_loop::StopAudio() {
    AudioSource* source = cachedSource.Get();
    if (!source || source->Clip() != clip) return;
    // clipType tells the audio manager which pool takes the source back.
    AudioManager::StopSource(clipType, source);
}

void HyperAudioEvent_loop::SetVolume(float volume) {
    AudioSource* source = cachedSource.Get();
    if (source && source->Clip() == clip) source->SetVolume(volume);
}

bool HyperAudioEvent_loop::IsPlaying() const {
    AudioSource* source = cachedSource.Get();
    return source && source->Clip() == clip && source->IsPlaying();
}

}  // namespace holdout
