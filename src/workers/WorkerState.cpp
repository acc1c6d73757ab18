/*
 * Looks up the worker once, so derived states share one cached reference.
 */
#include "workers/WorkerState.h"

#include "workers/Worker.h"

namespace holdout {

void WorkerState::OnCreate() {
    worker_ = Ref<holdout::Worker>(GetComponent<holdout::Worker>());
}

}  // namespace holdout
