/*
 * Fills the panel from the unlocker's price list and sizes it by one ratio, the item count over
 * maxElementCount. OnCreate finds the layout parts, the first Show runs Build and then Rise, and
 * UpdateDisplayerData passes payments on to the item displays that Build subscribed. Build has to
 * come before Rise, which reads the activeHeight computed there.
 */
#include "world/PlatformUnlockResourceDisplayer.h"

#include "platform/math/MathUtil.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "world/PlatformUnlockItemDisplayer.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

namespace {
constexpr float kRiseTime = 0.5f;
}

void PlatformUnlockResourceDisplayer::OnCreate() {
    bgAspectRatioFitter = Ref<AspectRatioFitter>(GetComponentInChildren<AspectRatioFitter>(true));
    gridLayoutGroup = Ref<GridLayoutGroup>(GetComponentInChildren<GridLayoutGroup>(true));
}

void PlatformUnlockResourceDisplayer::OnDestroy() {
    // The tween's step captures this object, so it must not run on after the component is gone.
    tweener.Stop();
}

void PlatformUnlockResourceDisplayer::Show() {
    if (isShown) {
        // Shown again after a Hide: the panel keeps what it was built with.
        if (Node* c = content.Get()) c->SetActive(true);
        return;
    }
    isShown = true;
    if (Node* c = content.Get()) c->SetActive(true);
    Build();
    Rise();
}

void PlatformUnlockResourceDisplayer::Hide() {
    if (Node* c = content.Get()) c->SetActive(false);
}

void PlatformUnlockResourceDisplayer::UpdateDisplayerData(ScriptableInventoryItem* item, int change) {
    if (RequestedItemsAmountChengedEvent.HasSubscribers())
        RequestedItemsAmountChengedEvent.Invoke(item, change);
}

void PlatformUnlockResourceDisplayer::Build() {
    Unlocker_Platform* owner = unlocker.Get();
    Node* panel = content.Get();
    // Show has already set isShown by now, so a panel left unbuilt here is not tried again by a
    // later Show.
    if (!owner || !panel) return;
    const UnlockerData_Platform& data = owner->PlatformData();
    for (const PlatformUnlockResource& r : data.unlockResources) {
        // Each display starts at what is still owed: a price of 20 with 5 paid earlier shows 15.
        auto* display = PooledComponent::Get(itemDisplayerTemplate, panel, false);
        if (display) display->SetData(r.item, r.amount - r.GetProvidedAmount(data.prefsKey), this);
    }
    const float count = static_cast<float>(data.unlockResources.size());
    // With a maximum of 4, two items give 0.5 and six are clamped to 1. A maximum of zero gives 0
    // instead of a division by zero.
    const float r = maxElementCount != 0.f ? math::Clamp01(count / maxElementCount) : 0.f;
    if (AspectRatioFitter* f = bgAspectRatioFitter.Get()) {
        f->aspectRatio = math::Lerp(bgAspectRatioRange.x, bgAspectRatioRange.y, r);
        f->Fit();
    }
    if (GridLayoutGroup* g = gridLayoutGroup.Get()) {
        // The padding is cut to a whole number: a range of 10 to 25 at 0.5 gives 17.5, stored as
        // 17.
        g->padding.bottom =
            static_cast<float>(math::TruncToInt(math::Lerp(bottomPaddingRange.x, bottomPaddingRange.y, r)));
        g->spacing.x = math::Lerp(horizontalSpacingRange.x, horizontalSpacingRange.y, r);
        g->Arrange();
    }
    activeHeight = math::Lerp(activeHeightRange.x, activeHeightRange.y, r);
}

void PlatformUnlockResourceDisplayer::Rise() {
    Node* panel = content.Get();
    if (!panel) return;
    // Both scales are set before Start, because without a tween driver Start applies endScale at
    // once.
    tweener.startScale = Vec3(0.f);
    tweener.endScale = activeScale;
    tweener.Start(Vec3(0.f), Vec3(0.f, activeHeight, 0.f), kRiseTime, posCurve, &extraHeightCurve,
                  [this](const Vec3& p, const Vec3& s) {
                      // The node is looked up again at each step, since it may go while the tween
                      // runs.
                      if (Node* c = content.Get()) {
                          c->SetLocalPosition(p);
                          c->SetLocalScale(s);
                      }
                  },
                  {});
}

void PlatformUnlockResourceDisplayer::Describe(Schema<PlatformUnlockResourceDisplayer>& s) {
    s.Field("unlocker", &PlatformUnlockResourceDisplayer::unlocker)
        .Field("itemDisplayerTemplate", &PlatformUnlockResourceDisplayer::itemDisplayerTemplate)
        .Field("content", &PlatformUnlockResourceDisplayer::content)
        .Field("maxElementCount", &PlatformUnlockResourceDisplayer::maxElementCount)
        .Field("bgAspectRatioRange", &PlatformUnlockResourceDisplayer::bgAspectRatioRange)
        .Field("bottomPaddingRange", &PlatformUnlockResourceDisplayer::bottomPaddingRange)
        .Field("horizontalSpacingRange", &PlatformUnlockResourceDisplayer::horizontalSpacingRange)
        .Field("activeHeightRange", &PlatformUnlockResourceDisplayer::activeHeightRange)
        .Field("activeScale", &PlatformUnlockResourceDisplayer::activeScale)
        .Field("posCurve", &PlatformUnlockResourceDisplayer::posCurve)
        .Field("extraHeightCurve", &PlatformUnlockResourceDisplayer::extraHeightCurve);
}

}  // namespace holdout
