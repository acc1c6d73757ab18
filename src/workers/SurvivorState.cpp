/*
 * Looks the survivor up once, so that later calls only read a reference.
 */
#include "workers/SurvivorState.h"

#include "workers/Survivor.h"

namespace holdout {

void SurvivorState::OnCreate() {
    survivor_ = Ref<holdout::Survivor>(GetComponent<holdout::Survivor>());
}

}  // namespace holdout
