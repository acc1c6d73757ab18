// The panel of requested items over a platform-type unlock area: one item display per price item,
// laid out for the number of items, risen once per scene the first time the area shows.
#pragma once

#include "inventory/ScriptableInventoryItem.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Action.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "world/PopUpTween.h"

namespace holdout {

class AspectRatioFitter;
class GridLayoutGroup;
class PlatformUnlockItemDisplayer;
class Unlocker_Platform;
class UnlockerData_Platform;

class PlatformUnlockResourceDisplayer : public Component {
public:
    Ref<Unlocker_Platform> unlocker;
    TemplateRef<PlatformUnlockItemDisplayer> itemDisplayerTemplate;
    /// The panel holding the item displays.
    Ref<Node> content;
    /// Element count at which the panel reaches its largest layout.
    float maxElementCount = 4.f;
    /// Fewest to most elements.
    glm::vec2 bgAspectRatioRange{1.f, 1.f};
    glm::vec2 bottomPaddingRange{0.f, 0.f};
    glm::vec2 horizontalSpacingRange{0.f, 0.f};
    glm::vec2 activeHeightRange{1.f, 1.f};
    Vec3 activeScale{1.f};
    AnimationCurve posCurve;
    AnimationCurve extraHeightCurve;
    PopUpTween tweener;
    /// Computed rise height.
    float activeHeight = 0.f;
    Ref<AspectRatioFitter> bgAspectRatioFitter;
    Ref<GridLayoutGroup> gridLayoutGroup;
    /// Set by the first Show; the panel is built and risen once per scene.
    bool isShown = false;
    /// Payments for the item displays: (item, amount paid).
    Action<ScriptableInventoryItem*, int> RequestedItemsAmountChengedEvent;

    void Show();
    /// Only hides the panel; a later Show does not build it again.
    void Hide();
    void UpdateDisplayerData(ScriptableInventoryItem* item, int change);

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<PlatformUnlockResourceDisplayer>& s);

private:
    void Build();
    void Rise();
};

}  // namespace holdout
