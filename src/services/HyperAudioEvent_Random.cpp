/*
 * Draws a fresh clip index from 0 to size - 1 per call, so repeats can occur.
 */
#include "services/HyperAudioEvent_Random.h"

#include "platform/math/Random.h"

namespace holdout {

AudioClip* HyperAudioEvent_Random::GetClip() {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace holdout
