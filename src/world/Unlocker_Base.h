// An unlock area on the ground: the player stands still on it and pays, a step at a time, until
// the price is met; then the area shrinks away, the unlocked object shows and onUnlockedEvent tells
// the owner (platform, factory, survivor place, bridge). The concrete kinds differ in their price
// (items or cash) and in when they look at the level.
#pragma once

#include "core/SimpleTrigger.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "world/UnlockerData.h"

namespace holdout {

class CashArea;
class LockSign;

class Unlocker_Base : public Component {
public:
    /// The unlock area's own visuals.
    Ref<Node> myObjects;
    /// Shown when unlocked (or as a preview); may be unset.
    Ref<Node> unlockedObject;
    Ref<SimpleTrigger> trigger;
    Ref<CashArea> cashArea;
    Ref<LockSign> lockSign;
    /// The node of the icon preview; may be unset.
    Ref<Node> iconPreview;
    /// Seconds stood still during the current visit; grows every frame while isPaying.
    float stayTime = 0.f;
    /// The payer stands still inside.
    bool isPaying = false;
    /// Current seconds between payment steps, from the data's rate curve.
    float checkTriggerRate = 0.f;
    WaitForSeconds waitForSeconds;
    /// The unlock announcement: once per completed unlock, and again at every start of an
    /// unlocker that is already unlocked. Cleared when the unlocker is destroyed.
    Action<> onUnlockedEvent;
    RoutineHandle payingRoutine;

    virtual UnlockerData& Data() = 0;
    const UnlockerData& Data() const { return const_cast<Unlocker_Base*>(this)->Data(); }
    /// The share of the price paid so far, 0 to 1 (1 once unlocked).
    virtual float PaidShare() const { return Data().IsUnlocked() ? 1.f : 0.f; }

    void OnEnable() override;
    void OnDestroy() override;
    void OnStart() override;
    void Update() override;

    /// Looks at the level again (only while the unlocker's node is active in the scene).
    virtual void CheckLevel(int lvl);
    virtual void CheckForActivation();
    /// Shows the locked area.
    virtual void Show();
    /// Releases the object: shows it, raises onUnlockedEvent a frame later and hides the area.
    virtual Routine Hide();
    virtual void OnPlayerEnteredTrigger(Collider* other) = 0;
    virtual void OnPlayerExitTrigger(Collider* other) = 0;
    /// The visit's paying loop, the same for every kind: while the price is not met and the payer holds
    /// something to pay, a payment step every `waitForSeconds` the payer stands still (moving pauses it);
    /// once the price is met the area completes the unlock.
    virtual Routine OnPlayerStayInTrigger();
    /// Completes an unlock 0.1 s from now; later calls of the same unlock do nothing.
    virtual void OnUnlockAnimDone();

    static void Describe(Schema<Unlocker_Base>& s);

protected:
    enum class PayerState { Gone, Moving, Still };
    /// The kinds' parts of the paying loop. The visit ends at once (before the loop) when this holds.
    virtual bool EndsBeforePaying() = 0;
    /// The payer was destroyed mid-visit (no exit will come): the visit ends.
    virtual bool PayerLost() { return false; }
    /// The payer holds something of the price.
    virtual bool PayerHoldsPrice() = 0;
    virtual PayerState Payer() = 0;
    /// One payment step, stored in one commit.
    virtual void PayOnce() = 0;
    /// The price is met: the kind's visuals go and the unlock completes.
    virtual void CompletePaid() = 0;

    /// Whether the lock sign may show and whether the area's visuals are active, at `level`.
    virtual bool CanShowLockSign(int level);
    virtual bool ShowsVisuals(int level);
    void RunHide();
    /// The pad's shrink clip; when there is none, completes the unlock itself.
    void ShrinkOrComplete();

private:
    void CheckNow();
    void HideAfterShrink();
    bool completing_ = false;
};

}  // namespace holdout
