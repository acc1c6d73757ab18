/*
 * Switches the lock's animator to its open state with no blend time, and does nothing without an
 * animator.
 */
#include "world/LockHandler.h"

#include "platform/anim/Animator.h"

namespace holdout {

void LockHandler::Unlock() {
    if (Animator* a = lockAnimationController.Get()) a->CrossFade("Lock@open", 0.f);
}

void LockHandler::Describe(Schema<LockHandler>& s) {
    s.Field("lockAnimationController", &LockHandler::lockAnimationController);
}

}  // namespace holdout
