// A sound event of one clip.
#pragma once

#include "services/HyperAudioEvent.h"

namespace holdout {

class HyperAudioEvent_Simple : public HyperAudioEvent {
public:
    AudioClip* clip = nullptr;

    AudioClip* GetClip() override { return clip; }

    static void Describe(Schema<HyperAudioEvent_Simple>& s) {
        s.Base<HyperAudioEvent>().Field("clip", &HyperAudioEvent_Simple::clip);
    }
};

}  // namespace holdout
