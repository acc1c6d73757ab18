/*
 * Eases a shown share toward the unlocker's PaidShare and resizes the fill node whenever the shown
 * value moves.
 */
#include "world/PadFill.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "world/Unlocker_Base.h"

namespace holdout {

void PadFill::OnStart() {
    // What earlier visits paid shows at once.
    if (const Unlocker_Base* u = unlocker.Get()) shown_ = u->PaidShare();
    Apply();
}

void PadFill::Update() {
    const Unlocker_Base* u = unlocker.Get();
    if (!u) return;
    const float paid = u->PaidShare();
    if (paid == shown_) return;
    const float step = catchUpSpeed * Time::DeltaTime();
    // min and max stop at the paid share instead of overshooting, so the equality test above ends
    // the motion.
    shown_ = paid > shown_ ? std::min(paid, shown_ + step) : std::max(paid, shown_ - step);
    Apply();
}

void PadFill::Apply() {
    Node* node = fill.Get();
    if (!node) return;
    node->SetActive(shown_ > 0.f);
    // The area is side times side: a share of 0.25 gives a side of 0.5.
    const float side = std::sqrt(std::clamp(shown_, 0.f, 1.f));
    node->SetLocalScale(glm::vec3(side, 1.f, side));
}

void PadFill::Describe(Schema<PadFill>& s) {
    s.Field("unlocker", &PadFill::unlocker)
        .Field("fill", &PadFill::fill)
        .Field("catchUpSpeed", &PadFill::catchUpSpeed);
}

}  // namespace holdout
