// Plays a sound event while its node lives: the music loop of a scene. It starts before the first
// frame, again whenever the sound is switched back on, and stops when the node goes.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class HyperAudioEvent;

class AudioEventPlayer : public Component {
public:
    HyperAudioEvent* audioEvent = nullptr;

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Schema<AudioEventPlayer>& s);

private:
    void OnSoundSwitched(bool on);
    void Begin();
    void End();
};

}  // namespace holdout
