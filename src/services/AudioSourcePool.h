// The reusable audio sources of one clip type, on a child node of the audio manager. It grows to
// the most sounds of its type that ever played at once and never shrinks.
#pragma once

#include <deque>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class AudioSource;

class AudioSourcePool : public Component {
public:
    /// Every source the pool made.
    std::vector<Ref<AudioSource>> AllSource;
    /// The sources free for reuse, oldest freed first.
    std::deque<Ref<AudioSource>> EmptySources;

    /// Plays `clip` on a free source (made when none is free); the source, or null.
    AudioSource* Play(AudioClip* clip, float volume, bool loop);
    /// Hands a stopped source back unless it is queued already.
    void GiveBack(AudioSource* source);
    /// Stops every source (the sound was switched off).
    void StopAll();
    /// How many of its sources play now.
    int PlayingCount() const;

    static void Describe(Schema<AudioSourcePool>&) {}

private:
    /// Queues every source that has stopped and is not queued yet.
    void EmptyCheck();
    void GenerateSource();
    bool IsQueued(const AudioSource* source) const;
};

}  // namespace holdout
