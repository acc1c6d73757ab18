/*
 * A source moves between playing and waiting in a queue. Nothing reports the end of a sound, so
 * each play first scans for sources that have stopped, then takes the front of the queue or makes
 * a new source if it is empty.
 */
#include "services/AudioSourcePool.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Node.h"

namespace holdout {

bool AudioSourcePool::IsQueued(const AudioSource* source) const {
    return std::any_of(EmptySources.begin(), EmptySources.end(),
                       [source](const Ref<AudioSource>& s) { return s.Unchecked() == source; });
}

void AudioSourcePool::EmptyCheck() {
    for (const auto& ref : AllSource) {
        AudioSource* source = ref.Get();
        // Queuing a source twice would hand it to two sounds, the second cutting off the first.
        if (source && !source->IsPlaying() && !IsQueued(source)) EmptySources.push_back(ref);
    }
}

void AudioSourcePool::GenerateSource() {
    auto* source = GetNode()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    AllSource.emplace_back(source);
    // In both lists: AllSource lets later scans find it again, and the queue lets the current Play
    // take it at once.
    EmptySources.emplace_back(source);
}

AudioSource* AudioSourcePool::Play(AudioClip* clip, float volume, bool loop) {
    EmptyCheck();
    // A source destroyed with its node is no use: drop those first.
    while (!EmptySources.empty() && !EmptySources.front()) EmptySources.pop_front();
    if (EmptySources.empty()) GenerateSource();
    AudioSource* source = EmptySources.front().Get();
    // Taken off the queue before it plays, so it cannot be given out again until it has stopped.
    EmptySources.pop_front();
    if (!source) return nullptr;
    // All three settings are written on every play, since a reused source still carries those of
    // its last sound.
    source->SetVolume(volume);
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
    return source;
}

void AudioSourcePool::GiveBack(AudioSource* source) {
    if (!source || IsQueued(source)) return;
    EmptySources.emplace_back(source);
}

void AudioSourcePool::StopAll() {
    for (const auto& ref : AllSource)
        if (AudioSource* source = ref.Get(); source && source->IsPlaying()) source->Stop();
}

int AudioSourcePool::PlayingCount() const {
    return static_cast<int>(std::count_if(AllSource.begin(), AllSource.end(),
                                          [](const Ref<AudioSource>& s) { return s && s->IsPlaying(); }));
}

}  // namespace holdout
