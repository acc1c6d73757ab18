// An authored binding: a sound when a persisted whole-number value rises (coins on "PlayerMoney",
// the level-up on "LN") and another when it falls (a payment).
#pragma once

#include "core/GameResource.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class HyperAudioEvent;

class GameResourceAudio : public Component {
public:
    GameResource<int>* resource = nullptr;
    /// Played when the value grows; null: silent.
    HyperAudioEvent* riseAudio = nullptr;
    /// Played when the value shrinks; null: silent.
    HyperAudioEvent* fallAudio = nullptr;

    void OnStart() override;

    static void Describe(Schema<GameResourceAudio>& s);

private:
    void OnValue(int value);
    int last_ = 0;
};

}  // namespace holdout
