/*
 * Plays one named clip for each event of the pad, and hands the end of the shrink clip on to the
 * locker.
 */
#include "world/CashArea.h"

#include "platform/anim/Animation.h"
#include "world/Unlocker_Base.h"

namespace holdout {

// False without an animation or when its own Play reports false; only PlayShrinkAnim passes the
// result on.
bool CashArea::Play(const char* clip) {
    Animation* a = myAnimation.Get();
    return a && a->Play(clip);
}

void CashArea::OnEnteredCashArea() {
    Play("CashArea_Trigger");
}

void CashArea::OnExitCashArea() {
    Play("CashArea_BackToIdle");
}

void CashArea::OnBackToIdleAnimEnd() {
    Play("CashArea_Idle");
}

bool CashArea::PlayShrinkAnim() {
    return Play("CashArea_Shrink");
}

void CashArea::SpawnAnim() {
    Play("Spawn");
}

void CashArea::OnCashAreaShrinked() {
    if (Unlocker_Base* locker = myLocker.Get()) locker->OnUnlockAnimDone();
}

void CashArea::Describe(Schema<CashArea>& s) {
    s.Field("myAnimation", &CashArea::myAnimation).Field("myLocker", &CashArea::myLocker);
}

}  // namespace holdout
