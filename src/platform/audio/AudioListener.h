// Where the game hears from. Sources play without placement in space, so the listener only marks
// the spot (the audio manager reads its position) and carries the master volume.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class AudioListener : public Component {
public:
    static constexpr const char* kTypeName = "AudioListener";
    static void Describe(Schema<AudioListener>&) {}

    /// The first listener that became live and still is; null when there is none.
    static AudioListener* Main();
    /// 0..1, multiplies every sound.
    static float Volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace holdout
