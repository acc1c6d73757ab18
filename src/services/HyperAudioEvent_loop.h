// A looping sound event of one clip (music, engines). It can stop or change the volume of what it
// started, as long as its source still plays its clip.
#pragma once

#include "services/HyperAudioEvent.h"

namespace holdout {

class HyperAudioEvent_loop : public HyperAudioEvent {
public:
    AudioClip* clip = nullptr;

    bool loop() const override { return true; }
    AudioClip* GetClip() override { return clip; }

    /// Stops the cached source and gives it back to its pool, unless it has since been reused for
    /// another clip.
    void StopAudio();
    void SetVolume(float volume);
    /// The cached source still plays this event's clip.
    bool IsPlaying() const;

    static void Describe(Schema<HyperAudioEvent_loop>& s) {
        s.Base<HyperAudioEvent>().Field("clip", &HyperAudioEvent_loop::clip);
    }
};

}  // namespace holdout
