// The survivor step: after a short pause an arrow to the trees while the player lacks what the
// survivor place asks for, then (for good) to the place until it is paid.
#pragma once

#include "core/PlayerProvider.h"
#include "tasks/TutorialBase.h"
#include "world/Unlocker_Survivor.h"

namespace holdout {

class Tutorial_SaveTheFirstWorker : public TutorialBase {
public:
    /// Seconds before the guide shows.
    static constexpr float kStartDelay = 5.f;

    Ref<Unlocker_Survivor> unlocker;
    PlayerProvider* playerProvider = nullptr;
    /// The trees to cut while items are missing.
    Ref<Node> trees;

    Routine TutorialProcess() override;

    static void Describe(Schema<Tutorial_SaveTheFirstWorker>& s);
};

}  // namespace holdout
