// A health bar over a zombie or the player: hidden while nothing happens, shown with the health
// left as a fill when a hit lands, with a floating "-" label for the damage. A zombie's bar hides
// 2 seconds after the last hit and at death.
#pragma once

#include "pickups/NotifOverHead.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Attackable;
class IDamagable;
class IInventory;
class Image;

class HPBarDisplayer : public Component {
public:
    // ---- authored ----
    Ref<holdout::Attackable> attackable;
    TemplateRef<NotifOverHead> notifOverHeadTemplate;
    /// The filled image.
    Ref<Image> bar;

    void OnStart() override;
    virtual void OnDamage(float damageAmount, IInventory* inventory);
    virtual void AftetrDamage();
    virtual void OnZeroHP(IDamagable* damagable, IInventory* inventory);

    static void Describe(Schema<HPBarDisplayer>& s);

protected:
    /// Shows the damage label over the bar and the health left as the fill.
    void ShowHit(float damageAmount);
    void SetFill();
};

}  // namespace holdout
