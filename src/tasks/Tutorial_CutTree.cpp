/*
 * Guides the player to the step's current target and checks once a frame until the inventory
 * covers what the unlocker still costs or its area is open.
 */
#include "tasks/Tutorial_CutTree.h"

#include "inventory/PlayerInventory.h"

namespace holdout {

Routine Tutorial_CutTree::TutorialProcess() {
    ShowGuide(currentTarget());
    for (;;) {
        // Both are fetched on each pass; while the unlocker is missing, the step keeps waiting.
        const PlayerInventory* inventory = playerProvider ? playerProvider->GetPlayerInventory() : nullptr;
        const Unlocker_Platform* unlocker = secondCellUnlocker.Get();
        // An area already opened needs nothing carried any more.
        if (HasEnoughItems(unlocker, inventory) || (unlocker && unlocker->PlatformData().IsUnlocked())) break;
        co_await EndOfFrame();
    }
}

void Tutorial_CutTree::Describe(Schema<Tutorial_CutTree>& s) {
    s.Base<TutorialBase>()
        .Field("playerProvider", &Tutorial_CutTree::playerProvider)
        .Field("secondCellUnlocker", &Tutorial_CutTree::secondCellUnlocker);
}

}  // namespace holdout
