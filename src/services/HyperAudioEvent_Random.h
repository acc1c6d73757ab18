// A sound event that plays one of its clips drawn at random on every play.
#pragma once

#include <vector>

#include "services/HyperAudioEvent.h"

namespace holdout {

class HyperAudioEvent_Random : public HyperAudioEvent {
public:
    std::vector<AudioClip*> clips;

    AudioClip* GetClip() override;

    static void Describe(Schema<HyperAudioEvent_Random>& s) {
        s.Base<HyperAudioEvent>().Field("clips", &HyperAudioEvent_Random::clips);
    }
};

}  // namespace holdout
