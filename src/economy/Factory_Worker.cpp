/*
 * Passes the worker's state on to an animator as a single bool.
 */
#include "economy/Factory_Worker.h"

#include "platform/anim/Animator.h"

namespace holdout {

void Factory_Worker::SetWorking() {
    SetIsWorking(true);
}

void Factory_Worker::SetIdle() {
    SetIsWorking(false);
}

void Factory_Worker::SetIsWorking(bool value) {
    Animator* a = animator.Get();
    // A found animator is not stored, so the search repeats on each call while the field is unset;
    // without one the call does nothing.
    if (!a) a = GetComponentInChildren<Animator>(true);
    if (a) a->SetBool("IsWorking", value);
}

void Factory_Worker::Describe(Schema<Factory_Worker>& s) {
    s.Field("animator", &Factory_Worker::animator);
}

}  // namespace holdout
