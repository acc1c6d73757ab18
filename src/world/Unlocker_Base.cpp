/*
 * Decides whether an unlock area shows, takes payment in steps and releases the object at the end.
 * CheckForActivation chooses between Show and RunHide from the stored progress and the current
 * level. A concrete kind starts OnPlayerStayInTrigger when a payer enters, and that loop calls
 * back into the kind's hooks to find the payer, take a step and finish. A met price leads through
 * CompletePaid and OnUnlockAnimDone to Hide, which raises onUnlockedEvent and then switches the
 * node off.
 */
#include "world/Unlocker_Base.h"

#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "platform/scene/Time.h"
#include "world/CashArea.h"
#include "world/LockSign.h"

namespace holdout {

namespace {
constexpr float kHideDelay = 0.1f;
}

void Unlocker_Base::OnEnable() {
    if (SimpleTrigger* t = trigger.Get()) {
        ListenWhileEnabled(t->onTriggerEnterEvent,
                           Delegate<void(Collider*)>::Bind(this, &Unlocker_Base::OnPlayerEnteredTrigger));
        ListenWhileEnabled(t->onTriggerExitEvent,
                           Delegate<void(Collider*)>::Bind(this, &Unlocker_Base::OnPlayerExitTrigger));
    }
}

void Unlocker_Base::OnDestroy() {
    onUnlockedEvent.Clear();
}

void Unlocker_Base::OnStart() {
    // CheckNow goes straight to CheckForActivation, without the active test in CheckLevel.
    // CheckLevel is virtual, so the call after it also runs what each kind adds for the level.
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Unlocker_Base::CheckNow));
    CheckLevel(LevelNumber::Value());
}

void Unlocker_Base::CheckNow() {
    CheckForActivation();
}

void Unlocker_Base::Update() {
    // Moving pauses this count without resetting it, so a payer who stops again continues at the
    // same place on the rate curve.
    if (isPaying) stayTime += Time::DeltaTime();
}

void Unlocker_Base::CheckLevel(int) {
    if (GetNode()->ActiveInHierarchy()) CheckForActivation();
}

bool Unlocker_Base::CanShowLockSign(int level) {
    return level >= Data().unlockLevel || Data().showUnlockSign;
}

bool Unlocker_Base::ShowsVisuals(int level) {
    return level >= Data().unlockLevel || Data().showUnlocker;
}

void Unlocker_Base::CheckForActivation() {
    const UnlockerData& data = Data();
    const int level = LevelNumber::Value();
    if (LockSign* sign = lockSign.Get())
        sign->Set(data.unlockLevel, data.unlockLevel, CanShowLockSign(level));
    if (Node* visuals = myObjects.Get()) visuals->SetActive(ShowsVisuals(level));
    // A free object is released the first time it is checked.
    if (!data.isObjectLockedByDefault && !data.IsLockerShowed()) {
        data.SetIsLockerShowed(true);
        RunHide();
        return;
    }
    // A locked unlocker with nothing stored still passes, because IsLockerShowed falls back to
    // isObjectLockedByDefault, which is true for it.
    if (!data.IsUnlocked() && (data.IsLockerShowed() || data.showUnlocker)) {
        Show();
        return;
    }
    RunHide();
}

void Unlocker_Base::Show() {
    const UnlockerData& data = Data();
    if (Node* o = unlockedObject.Get()) o->SetActive(data.preview);
    if (Node* i = iconPreview.Get()) i->SetActive(data.showIconPreviwe);
    data.SetIsLockerShowed(true);
    GetNode()->SetActive(true);
}

void Unlocker_Base::RunHide() {
    StartRoutine(Hide());
}

Routine Unlocker_Base::Hide() {
    if (Node* o = unlockedObject.Get()) o->SetActive(true);
    // The object has been active for a frame by the time subscribers hear of it. The node goes off
    // last, after the event, and from then on CheckLevel passes this unlocker by.
    co_await NextFrame();
    if (onUnlockedEvent.HasSubscribers()) onUnlockedEvent.Invoke();
    GetNode()->SetActive(false);
}

Routine Unlocker_Base::OnPlayerStayInTrigger() {
    if (EndsBeforePaying()) co_return;
    while (true) {
        // Tested before the other hooks, because they use the payer. Each wait below can outlive
        // the payer, so the test is repeated after the timed one.
        if (PayerLost()) co_return;
        const bool unlocked = Data().IsUnlocked();
        // Running out of things to pay ends the loop quietly; what was paid stays stored and a
        // later entry can start a new loop.
        if (unlocked || !PayerHoldsPrice()) {
            if (unlocked) {
                if (LockSign* sign = lockSign.Get()) sign->Activate(false);
                isPaying = false;
                CompletePaid();
            }
            co_return;
        }
        const PayerState payer = Payer();
        if (payer == PayerState::Gone) co_return;
        if (payer == PayerState::Moving) {
            isPaying = false;
            co_await EndOfFrame();
            continue;
        }
        isPaying = true;
        // The wait comes before the payment, so stepping onto the pad costs nothing until the
        // first interval has passed.
        co_await waitForSeconds;
        if (PayerLost()) co_return;
        // Sets the interval for the next step, as the current wait is already over.
        checkTriggerRate = Data().rateCurve.Evaluate(stayTime);
        waitForSeconds = WaitForSeconds(checkTriggerRate);
        {
            // What leaves the payer's stored inventory and what the area stores land in one commit.
            Prefs::Batch batch;
            // The batch closes with this block, before the loop yields again, so it does not stay
            // open across frames.
            PayOnce();
        }
        co_await EndOfFrame();
    }
}

void Unlocker_Base::OnUnlockAnimDone() {
    // The platform kinds complete directly and again from the end of the shrink clip; an unlock
    // completes once.
    if (completing_) return;
    // Set before the delayed call, so a second completion arriving within the delay is dropped.
    completing_ = true;
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Unlocker_Base::HideAfterShrink),
                                kHideDelay);
}

void Unlocker_Base::HideAfterShrink() {
    RunHide();
}

void Unlocker_Base::ShrinkOrComplete() {
    CashArea* pad = cashArea.Get();
    // When the clip does play, its end is what calls OnUnlockAnimDone.
    if (!pad || !pad->PlayShrinkAnim()) OnUnlockAnimDone();
}

void Unlocker_Base::Describe(Schema<Unlocker_Base>& s) {
    s.Field("myObjects", &Unlocker_Base::myObjects)
        .Field("unlockedObject", &Unlocker_Base::unlockedObject)
        .Field("trigger", &Unlocker_Base::trigger)
        .Field("cashArea", &Unlocker_Base::cashArea)
        .Field("lockSign", &Unlocker_Base::lockSign)
        .Field("iconPreview", &Unlocker_Base::iconPreview);
}

}  // namespace holdout
