/*
 * Compares event pointers, so an unset event or a null argument raises nothing.
 */
#include "core/AnimationEventHandler.h"

namespace holdout {

void AnimationEventHandler::Invoke(GameEvent<>* animationEvent) {
    if (gameEvent && animationEvent == gameEvent) gameEvent->Raise();
}

}  // namespace holdout
