/*
 * Shows a price from an unlock level on and counts it down as it is paid, the ring showing the
 * share paid. Level changes and SetUnlockValues lead to CheckAvaiability, which hides the whole
 * node once unlocked and otherwise toggles the price. OnStart(float) must set the price before
 * payments arrive, since tag and ring derive from it.
 */
#include "economy/StationVisual_Unlockable.h"

#include <cmath>

#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"
#include "platform/anim/Animation.h"
#include "platform/math/MathUtil.h"
#include "platform/render/TextLabel3D.h"

namespace holdout {

void StationVisual_Unlockable::OnStart() {
    FillRing(0.f);
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &StationVisual_Unlockable::CheckAvaiability)));
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &StationVisual_Unlockable::CheckNow),
                                0.5f);
}

void StationVisual_Unlockable::SetUnlockValues(int level, bool unlocked, bool /*canShow*/) {
    unlockLevel = level;
    hasUnlocked = unlocked;
    // Only the price goes here; the node itself stays active until the next CheckAvaiability.
    if (hasUnlocked) {
        if (Node* p = priceStuff.Get()) p->SetActive(false);
    } else {
        CheckNow();
    }
}

void StationVisual_Unlockable::CheckNow() {
    CheckAvaiability(LevelNumber::Value());
}

void StationVisual_Unlockable::CheckAvaiability(int) {
    if (hasUnlocked) {
        GetNode()->SetActive(false);
        return;
    }
    const bool open = LevelNumber::Value() >= unlockLevel;
    if (Node* p = priceStuff.Get()) p->SetActive(open);
    if (open) ShowPrice(price);
}

void StationVisual_Unlockable::OnStart(float value) {
    price = std::trunc(value);
}

void StationVisual_Unlockable::OnEnterStation(float) {
    FillRing(0.f);
    if (Node* p = priceStuff.Get()) p->SetActive(true);
}

// `paid` is the running total: with price 200 and 50 paid, the tag shows 150 and the ring 0.25. A
// zero price leaves the ring empty instead of dividing by zero.
void StationVisual_Unlockable::OnStayStation(float paid) {
    ShowPrice(price - paid);
    FillRing(price != 0.f ? paid / price : 0.f);
}

// Replaces the base class's drain, so the ring keeps the paid share after the visitor leaves.
void StationVisual_Unlockable::OnExitStation() {}

void StationVisual_Unlockable::AfterActivation() {
    ShowPrice(price);
    if (Node* p = priceStuff.Get()) p->SetActive(false);
    if (Animation* a = myAnimation.Get()) a->Play("StationUnlocker_DeActive");
}

void StationVisual_Unlockable::AfterDeActiveanim() {
    GetNode()->SetActive(false);
}

void StationVisual_Unlockable::ShowPrice(float value) {
    if (TextLabel3D* tag = priceTag.Get()) tag->SetText(math::FormatNumber(value));
}

void StationVisual_Unlockable::Describe(Schema<StationVisual_Unlockable>& s) {
    s.Base<StationVisual>()
        .Field("priceStuff", &StationVisual_Unlockable::priceStuff)
        .Field("priceTag", &StationVisual_Unlockable::priceTag)
        .Field("myAnimation", &StationVisual_Unlockable::myAnimation);
}

}  // namespace holdout
