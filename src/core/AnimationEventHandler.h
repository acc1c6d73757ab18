// Sits on an animated model and raises its own event when an animation event names it, so
// several handlers can listen to one animation without raising each other's events.
#pragma once

#include "core/GameEvent.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class AnimationEventHandler : public Component {
public:
    /// Authored.
    GameEvent<>* gameEvent = nullptr;

    /// Called by an animation event carrying an event asset: raises it only if it is `gameEvent`.
    void Invoke(GameEvent<>* animationEvent);

    static void Describe(Schema<AnimationEventHandler>& s) {
        s.Field("gameEvent", &AnimationEventHandler::gameEvent);
    }
};

}  // namespace holdout
