#include "world/ShelterObstacle.h"

#include "core/LevelNumber.h"
#include "platform/scene/Node.h"

namespace holdout {

void ShelterObstacle::OnStart() {
    // Registered before the check: the node may go inactive at once and still hears later levels.
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &ShelterObstacle::OnLevelChanged)));
    OnLevelChanged(LevelNumber::Value());
}

void ShelterObstacle::OnLevelChanged(int level) {
    if (level >= unlockLevel) GetNode()->SetActive(false);
}

}  // namespace holdout
