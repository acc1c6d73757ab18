/*
 * Runs in two stages: it waits for the factory to have a worker and gives the camera a focus
 * target, then polls the unlock area until it is unlocked. The arrow is shown once at most, on the
 * first check that finds enough items, and stays chosen if they are then spent.
 */
#include "tasks/Tutorial_UnlockThirdCell.h"

#include "camera/CameraFollow.h"
#include "inventory/PlayerInventory.h"

namespace holdout {

Routine Tutorial_UnlockThirdCell::TutorialProcess() {
    // Read again after each wait, so a factory that is unset or gets destroyed ends this stage.
    while (Factory_WoodToPlank* f = factory_WoodToPlank.Get()) {
        if (f->DoesHaveWorker()) break;
        co_await NextFrame();
    }
    if (CameraFollow* camera = CameraFollow::Instance.Get())
        camera->AddFocusTarget(
            CameraFocusData(thirdPlatformFocus.Get(), kFocusTime, kFocusDelay, true, true));
    bool shown = false;
    for (;;) {
        const Unlocker_Platform* u = unlocker.Get();
        if (!u || u->PlatformData().IsUnlocked()) break;
        const PlayerInventory* inventory = playerProvider ? playerProvider->GetPlayerInventory() : nullptr;
        if (!shown && HasEnoughItems(u, inventory)) {
            ShowGuide(currentTarget());
            shown = true;
        }
        co_await EndOfFrame();
    }
}

void Tutorial_UnlockThirdCell::Describe(Schema<Tutorial_UnlockThirdCell>& s) {
    s.Base<TutorialBase>()
        .Field("playerProvider", &Tutorial_UnlockThirdCell::playerProvider)
        .Field("thirdPlatformFocus", &Tutorial_UnlockThirdCell::thirdPlatformFocus)
        .Field("unlocker", &Tutorial_UnlockThirdCell::unlocker)
        .Field("factory_WoodToPlank", &Tutorial_UnlockThirdCell::factory_WoodToPlank);
}

}  // namespace holdout
