/*
 * Each play draws a fresh volume, asks the audio manager for a source and remembers the one it
 * got, which lets a caller stop the sound later.
 */
#include "services/HyperAudioEvent.h"

#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "services/AudioManager.h"

namespace holdout {

float HyperAudioEvent::volume() const {
    return Random::Range(volumeRange.x, volumeRange.y);
}

AudioSource* HyperAudioEvent::PlayClip() {
    AudioClip* clip = GetClip();
    AudioSource* source = clip ? AudioManager::PlayClip(clip, clipType, volume(), loop()) : nullptr;
    // Overwritten even with null, so after a failed play no earlier source is taken for this one.
    // Only the latest play is remembered.
    cachedSource = Ref<AudioSource>(source);
    return source;
}

AudioSource* HyperAudioEvent::PlayClip(const Vec3& sourcePosition) {
    AudioClip* clip = GetClip();
    AudioSource* source =
        clip ? AudioManager::PlayClip(clip, clipType, sourcePosition, volume(), loop()) : nullptr;
    cachedSource = Ref<AudioSource>(source);
    return source;
}

void HyperAudioEvent::Describe(Schema<HyperAudioEvent>& s) {
    s.Field("clipType", &HyperAudioEvent::clipType).Field("volumeRange", &HyperAudioEvent::volumeRange);
}

}  // namespace holdout
