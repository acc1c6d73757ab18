// The unlock area of everything priced in items (platforms, and the bridge, factory and survivor
// kinds below it): the first payer in its layer who stands still pays each requested item in
// batches, paced by the data's rate curve; the provided amounts persist item by item.
#pragma once

#include "economy/ResourcePayer.h"
#include "inventory/IInventory.h"
#include "platform/authoring/FieldCodecs.h"
#include "player/Imover.h"
#include "world/Unlocker_Base.h"

namespace holdout {

class PlatformUnlockResourceDisplayer;

class Unlocker_Platform : public Unlocker_Base {
public:
    UnlockerData_Platform data;
    Ref<PlatformUnlockResourceDisplayer> platformUnlockDisplayer;
    Ref<ResourcePayer> resourcePayer;
    /// Layers of payers.
    LayerMask layer;
    /// The current payer's mover and inventory (not owned; valid while the payer lives).
    Imover* mover = nullptr;
    IInventory* unlockerInventory = nullptr;
    /// (allCount) when the level check shows the requested items.
    Action<int> showEvent;
    /// (allCount, amount paid) after each payment of one resource.
    Action<int, int> providingEvent;
    /// The sum of every resource's amount, computed before the first frame.
    int allCount = 0;

    UnlockerData& Data() override { return data; }
    UnlockerData_Platform& PlatformData() { return data; }
    const UnlockerData_Platform& PlatformData() const { return data; }
    float PaidShare() const override;

    void OnStart() override;
    void CheckLevel(int lvl) override;
    /// CheckLevel at the current level (after a level-up).
    void ShowAfterLevelUp();
    void OnPlayerEnteredTrigger(Collider* other) override;
    void OnPlayerExitTrigger(Collider* other) override;

    /// The inventory holds some of a requested item (provided or not), or the data is unlocked.
    bool HasAnyResource(IInventory* inventory) const;

    static void Describe(Schema<Unlocker_Platform>& s);

protected:
    bool EndsBeforePaying() override { return data.IsUnlocked() || !mover; }
    bool PayerLost() override;
    bool PayerHoldsPrice() override { return HasAnyResource(unlockerInventory); }
    PayerState Payer() override { return mover->IsMoving() ? PayerState::Moving : PayerState::Still; }
    /// Each requested item the payer holds and that is still owed, in list order.
    void PayOnce() override;
    void CompletePaid() override;
    bool CanShowLockSign(int level) override;
    bool ShowsVisuals(int level) override;
    /// Who may pay: in the layer, with an inventory on its body and a mover on that node.
    bool ReadPayer(Collider* other, IInventory*& inventory, Imover*& payerMover) const;
    /// Records the visitor as the payer (also when it has nothing to pay: it is still the one inside).
    void RecordPayer(IInventory* inventory, Imover* payerMover);
    /// Starts the paying routine for the recorded payer.
    void StartPaying();
    /// Forgets the payer and stops paying.
    void StopPaying();
    /// The recorded payer still exists.
    bool PayerAlive() const { return payerLife_ && mover && unlockerInventory; }
    void ShowDisplay();
    void HideDisplay();

private:
    Ref<Object> payerLife_;
};

}  // namespace holdout
