// First step: an arrow to a tree until the player carries what the next unlock area asks for.
#pragma once

#include "core/PlayerProvider.h"
#include "tasks/TutorialBase.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

class Tutorial_CutTree : public TutorialBase {
public:
    PlayerProvider* playerProvider = nullptr;
    Ref<Unlocker_Platform> secondCellUnlocker;

    Routine TutorialProcess() override;

    static void Describe(Schema<Tutorial_CutTree>& s);
};

}  // namespace holdout
