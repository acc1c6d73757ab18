// An arrow to an unlock area until it is paid.
#pragma once

#include "tasks/TutorialBase.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

class Tutorial_UnlockSecondCell : public TutorialBase {
public:
    Ref<Unlocker_Platform> secondCellUnlocker;

    Routine TutorialProcess() override;

    static void Describe(Schema<Tutorial_UnlockSecondCell>& s);
};

}  // namespace holdout
