/*
 * Runs one tutorial step from its start signals to its completion. Play starts
 * PrepareTutorialProcess, which announces the step, waits for the subclass's TutorialProcess,
 * hides the guide, saves the step as done and finally calls onDone. The current target's index
 * lives in the helper, so this class and the drawer work from the same one.
 */
#include "tasks/TutorialBase.h"

#include "inventory/IInventory.h"
#include "tasks/TutorialDrawer.h"
#include "tasks/TutorialManager.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

Node* TutorialBase::currentTarget() const {
    // Without a helper the first target is used; an index outside the list gives null.
    const int i = myHelper ? myHelper->targetIndex : 0;
    if (i < 0 || i >= static_cast<int>(targestTr.size())) return nullptr;
    return targestTr[static_cast<size_t>(i)].Get();
}

TutorialDrawer* TutorialBase::Drawer() {
    TutorialManager* m = TutorialManager::Instance.Get();
    return m ? m->TutorialDrawer() : nullptr;
}

void TutorialBase::Play(OnDone onDone) {
    StartRoutine(PrepareTutorialProcess(std::move(onDone)));
}

Routine TutorialBase::PrepareTutorialProcess(OnDone onDone) {
    TutorialManager* manager = TutorialManager::Instance.Get();
    if (manager && manager->TutorialStepStartEvent.HasSubscribers())
        manager->TutorialStepStartEvent.Invoke(this);
    // The helper is an asset and can still hold the index of an earlier run.
    if (myHelper) myHelper->targetIndex = 0;
    if (TutorialDrawer* d = Drawer()) d->OnTutorial(false);
    if (myHelper) {
        myHelper->IsStepLive = true;
        if (myHelper->TutorialStepStartedEvent.HasSubscribers())
            myHelper->TutorialStepStartedEvent.Invoke(myHelper);
    }
    co_await TutorialProcess();
    if (myHelper && myHelper->TutorialStepCompletedEvent.HasSubscribers())
        myHelper->TutorialStepCompletedEvent.Invoke(myHelper);
    if (TutorialDrawer* d = Drawer()) {
        d->OnTutorial(false);
        d->SetDrawingCondition(false);
    }
    // Must come before onDone: the manager then looks for the first step still available and would
    // otherwise pick this one again.
    if (myHelper) myHelper->SetIsThisAvailable(false);
    // Fetched again, since the manager may have been destroyed while the step ran.
    manager = TutorialManager::Instance.Get();
    if (manager && manager->TutorialStepEndEvent.HasSubscribers()) manager->TutorialStepEndEvent.Invoke(this);
    if (myHelper) myHelper->IsStepLive = false;
    if (onDone) onDone();
}

void TutorialBase::ShowGuide(Node* target) {
    TutorialDrawer* d = Drawer();
    if (!d) return;
    // The order matters: SetHelper changes what is visible only while drawing is on, and
    // SetOriginAndTarget places the markers from the helper's settings.
    d->SetDrawingCondition(true);
    d->SetHelper(myHelper);
    d->SetOriginAndTarget(originTr.Get(), target);
}

bool TutorialBase::CheckForTarget() {
    Node* origin = originTr.Get();
    Node* target = currentTarget();
    if (!myHelper || !origin || !target) return false;
    if (glm::distance(origin->Position(), target->Position()) > myHelper->reachRadious) return false;
    if (myHelper->targetIndex + 1 >= static_cast<int>(targestTr.size())) return false;
    ++myHelper->targetIndex;
    if (TutorialDrawer* d = Drawer()) d->SetOriginAndTarget(origin, currentTarget());
    return true;
}

bool TutorialBase::HasEnoughItems(const Unlocker_Platform* unlocker, const IInventory* inventory) {
    if (!unlocker || !inventory) return false;
    const UnlockerData_Platform& data = unlocker->PlatformData();
    for (const PlatformUnlockResource& r : data.unlockResources) {
        if (!r.item) continue;
        int held = 0;
        if (!inventory->HasItem(r.item, held) || held == 0) return false;
        // Earlier payments lower the need: with a price of 10 and 4 already provided, holding 6 is
        // enough and 5 is not.
        if (held < r.amount - r.GetProvidedAmount(data.prefsKey)) return false;
    }
    return true;
}

void TutorialBase::Describe(Schema<TutorialBase>& s) {
    s.Field("myHelper", &TutorialBase::myHelper)
        .Field("originTr", &TutorialBase::originTr)
        .Field("targestTr", &TutorialBase::targestTr);
}

}  // namespace holdout
