// A sound event that cycles through its clips in order, 0, 1, ..., n - 1, 0, ... The position
// lives in the asset, so every user of the event shares the cycle.
#pragma once

#include <vector>

#include "services/HyperAudioEvent.h"

namespace holdout {

class HyperAudioEvent_Sequenced : public HyperAudioEvent {
public:
    std::vector<AudioClip*> clips;
    /// The clip of the next play.
    int CurrentIndex = 0;

    AudioClip* GetClip() override {
        if (clips.empty()) return nullptr;
        if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(clips.size())) CurrentIndex = 0;
        AudioClip* clip = clips[static_cast<size_t>(CurrentIndex)];
        CurrentIndex = (CurrentIndex + 1) % static_cast<int>(clips.size());
        return clip;
    }

    static void Describe(Schema<HyperAudioEvent_Sequenced>& s) {
        s.Base<HyperAudioEvent>().Field("clips", &HyperAudioEvent_Sequenced::clips);
    }
};

}  // namespace holdout
