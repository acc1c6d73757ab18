/*
 * Waits out the start delay, then checks once a frame whether the survivor place is unlocked,
 * which ends the routine. The two flags keep the guide calls to at most one for the trees and one
 * for the place.
 */
#include "tasks/Tutorial_SaveTheFirstWorker.h"

#include "inventory/PlayerInventory.h"

namespace holdout {

Routine Tutorial_SaveTheFirstWorker::TutorialProcess() {
    co_await Seconds(kStartDelay);
    bool toPlace = false;
    bool shown = false;
    for (;;) {
        const Unlocker_Survivor* u = unlocker.Get();
        if (!u || u->PlatformData().IsUnlocked()) break;
        const PlayerInventory* inventory = playerProvider ? playerProvider->GetPlayerInventory() : nullptr;
        // Once the items were there the arrow stays on the place, even if they are spent elsewhere.
        if (!toPlace && HasEnoughItems(u, inventory)) {
            toPlace = true;
            ShowGuide(currentTarget());
            // Set here too, so a player who has enough at the first check is not sent to the
            // trees.
            shown = true;
        }
        if (!shown) {
            ShowGuide(trees.Get());
            shown = true;
        }
        co_await EndOfFrame();
    }
}

void Tutorial_SaveTheFirstWorker::Describe(Schema<Tutorial_SaveTheFirstWorker>& s) {
    s.Base<TutorialBase>()
        .Field("unlocker", &Tutorial_SaveTheFirstWorker::unlocker)
        .Field("playerProvider", &Tutorial_SaveTheFirstWorker::playerProvider)
        .Field("trees", &Tutorial_SaveTheFirstWorker::trees);
}

}  // namespace holdout
