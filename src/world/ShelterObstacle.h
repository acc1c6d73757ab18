// Scenery around the shelter that clears away once the game's level reaches its own: hidden from
// then on, also at every later start.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class ShelterObstacle : public Component {
public:
    int unlockLevel = 0;

    void OnStart() override;
    void OnLevelChanged(int level);

    static void Describe(Schema<ShelterObstacle>& s) {
        s.Field("unlockLevel", &ShelterObstacle::unlockLevel);
    }
};

}  // namespace holdout
