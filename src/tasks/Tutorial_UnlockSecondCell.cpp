/*
 * Shows the arrow once, then waits frame by frame until the area is unlocked; a missing unlocker
 * also ends the step instead of leaving it waiting.
 */
#include "tasks/Tutorial_UnlockSecondCell.h"

namespace holdout {

Routine Tutorial_UnlockSecondCell::TutorialProcess() {
    ShowGuide(currentTarget());
    for (;;) {
        const Unlocker_Platform* unlocker = secondCellUnlocker.Get();
        if (!unlocker || unlocker->PlatformData().IsUnlocked()) break;
        co_await EndOfFrame();
    }
}

void Tutorial_UnlockSecondCell::Describe(Schema<Tutorial_UnlockSecondCell>& s) {
    s.Base<TutorialBase>().Field("secondCellUnlocker", &Tutorial_UnlockSecondCell::secondCellUnlocker);
}

}  // namespace holdout
