/*
 * Turns two events into calls on the tutorial drawer: a saved survivor sets the player and the
 * workplace as the two ends, and the savior's arrival clears them. The drawer is looked up anew
 * for each event, so no pointer to it is kept between them.
 */
#include "tasks/ExtraTutorial_SurvivorWorkerPlace.h"

#include "core/SurvivorSavedEvent.h"
#include "player/PlayerController.h"
#include "tasks/TutorialDrawer.h"
#include "tasks/TutorialManager.h"
#include "workers/Savior.h"

namespace holdout {

namespace {
TutorialDrawer* Drawer() {
    TutorialManager* m = TutorialManager::Instance.Get();
    return m ? m->TutorialDrawer() : nullptr;
}
using SavedHandler = Delegate<void(SurvivorPlace*, Node*)>;
}  // namespace

void ExtraTutorial_SurvivorWorkerPlace::OnStart() {
    KeepUntilDestroyed(SurvivorSavedEvent::Subscribe(
        SavedHandler::Bind(this, &ExtraTutorial_SurvivorWorkerPlace::OnSurvivorSaved)));
    // The savior is read once, here, so it must already be available for its arrivals to be heard.
    if (Savior* savior = playerProvider ? playerProvider->GetSavior() : nullptr)
        ListenUntilDestroyed(
            savior->ReachedToWorkPlaceEvent,
            Delegate<void()>::Bind(this, &ExtraTutorial_SurvivorWorkerPlace::OnReachedToWorkPlace));
}

void ExtraTutorial_SurvivorWorkerPlace::OnSurvivorSaved(SurvivorPlace* /*place*/, Node* workplace) {
    PlayerController* player = playerProvider ? playerProvider->GetPlayerController() : nullptr;
    TutorialDrawer* d = Drawer();
    // With any of the three absent, whatever was set before stays.
    if (!d || !player || !workplace) return;
    d->SetExtraDrawData(true, player->GetNode(), workplace);
}

void ExtraTutorial_SurvivorWorkerPlace::OnReachedToWorkPlace() {
    if (TutorialDrawer* d = Drawer()) d->SetExtraDrawData(false, nullptr, nullptr);
}

}  // namespace holdout
