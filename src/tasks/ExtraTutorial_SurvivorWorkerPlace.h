// The extra arrow: from the player to the workplace of every survivor just freed, until the
// survivor reaches it. It runs whether or not the tutorial is finished.
#pragma once

#include "core/PlayerProvider.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class SurvivorPlace;

class ExtraTutorial_SurvivorWorkerPlace : public Component {
public:
    PlayerProvider* playerProvider = nullptr;

    void OnStart() override;

    void OnSurvivorSaved(SurvivorPlace* place, Node* workplace);
    void OnReachedToWorkPlace();

    static void Describe(Schema<ExtraTutorial_SurvivorWorkerPlace>& s) {
        s.Field("playerProvider", &ExtraTutorial_SurvivorWorkerPlace::playerProvider);
    }
};

}  // namespace holdout
