// An authored binding: every raise of a game event plays a sound event ("PlayerFootStepEvent" ->
// the footsteps). Put one on any node of the scene.
#pragma once

#include "core/GameEvent.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class HyperAudioEvent;

class GameEventAudio : public Component {
public:
    GameEvent<>* gameEvent = nullptr;
    HyperAudioEvent* audioEvent = nullptr;

    void OnStart() override;
    void Play();

    static void Describe(Schema<GameEventAudio>& s);
};

}  // namespace holdout
