// The one global source that plays the one-shot clips animations ask for, and the player's mute
// switch ("AudioPlayer", stored as 1 or 0). Muting silences this source only; the "Sound" switch
// silences it too.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class AudioSource;

class AudioPlayer : public Component {
public:
    Ref<AudioSource> audioSource;
    static inline Ref<AudioPlayer> Instance;

    /// The stored mute switch; false when never set.
    static bool SettingMute();
    static void SetSettingMute(bool mute);

    /// Plays `clip` once on the global source, on top of whatever it plays.
    static void Play(AudioClip* clip);
    static void Stop();
    /// Flips and stores the mute switch, and mutes or unmutes the source.
    void ChangeMute();

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<AudioPlayer>& s);
};

}  // namespace holdout
