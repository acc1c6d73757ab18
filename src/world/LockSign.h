// The sign of an unlock area that tells the level needed: it shows the level in 3D text, pops up
// once per entry of the player into its trigger and sinks back 2.2 s later, and hides itself for
// good once the level reaches its hide level.
#pragma once

#include "core/SimpleTrigger.h"
#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "world/PopUpTween.h"

namespace holdout {

class TextLabel3D;

class LockSign : public Component {
public:
    Ref<Node> graphic;
    Ref<TextLabel3D> levelText;
    Ref<SimpleTrigger> simpleTrigger;
    /// Metres the graphic rises above its ground point.
    float activeHeight = 1.5f;
    Vec3 activeScale{1.f};
    AnimationCurve posCurve;
    AnimationCurve extraHeightCurve;
    PopUpTween tweener;
    /// Up (or rising) since the player's last entry.
    bool isLockActive = false;
    int unlockLvl = 0;
    int hideLvl = 0;

    /// Shows the sign for `unlockLvl` until the level reaches `hideLvl`; `canShow` false hides it.
    void Set(int unlockLvl, int hideLvl, bool canShow);
    /// Sets the sign's node active.
    void Activate(bool active);
    void OnLevelUp(int lvl);
    void OnEnteredTrigger(Collider* other);
    void DisableSign();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Schema<LockSign>& s);

private:
    void Place(const Vec3& position, const Vec3& scale);
    /// Level changes, heard from the first Set on (Set runs at every level check).
    Subscription levelChanges_;
};

}  // namespace holdout
