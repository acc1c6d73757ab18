// Lets an animated model's clips play sounds: its animation events "PlayAudio" (with a clip) and
// "StopAudio" go to the global audio player.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class AnimationAudioPlayer : public Component {
public:
    /// While set, PlayAudio does nothing (StopAudio still stops).
    bool mute = false;

    void PlayAudio(AudioClip* clip);
    void StopAudio();

    static void Describe(Schema<AnimationAudioPlayer>& s) { s.Field("mute", &AnimationAudioPlayer::mute); }
};

}  // namespace holdout
