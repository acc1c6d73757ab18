/*
 * Keeps the enabled listeners in the order they were enabled, so the front one is the main
 * listener and the next takes over when it is disabled. Volume is passed straight to the mixer and
 * is shared by all listeners.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace holdout {

namespace {
std::vector<AudioListener*>& Live() {
    static std::vector<AudioListener*> live;
    return live;
}
}  // namespace

AudioListener* AudioListener::Main() {
    return Live().empty() ? nullptr : Live().front();
}

float AudioListener::Volume() {
    return AudioMixer::Instance().MasterVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioMixer::Instance().SetMasterVolume(volume);
}

void AudioListener::OnEnable() {
    Live().push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(Live(), this);
}

}  // namespace holdout
