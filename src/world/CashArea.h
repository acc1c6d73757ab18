// The pad of an unlock area and its clips: it squeezes when the payer steps on, relaxes when they
// step off, and shrinks away when the price is met (the end of that clip completes the unlock).
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Animation;
class Unlocker_Base;

class CashArea : public Component {
public:
    /// Legacy clips "CashArea_Trigger", "CashArea_BackToIdle", "CashArea_Idle", "CashArea_Shrink", "Spawn".
    Ref<Animation> myAnimation;
    Ref<Unlocker_Base> myLocker;

    void OnEnteredCashArea();
    void OnExitCashArea();
    /// Bound to the end of the back-to-idle clip.
    void OnBackToIdleAnimEnd();
    /// False when there is no shrink clip to play (then nobody will call OnCashAreaShrinked).
    bool PlayShrinkAnim();
    void SpawnAnim();
    /// Bound to the end of the shrink clip: completes the unlock.
    void OnCashAreaShrinked();

    static void Describe(Schema<CashArea>& s);

private:
    bool Play(const char* clip);
};

}  // namespace holdout
