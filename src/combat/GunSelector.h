// Names the gun a character should hold: one of its default guns, picked anew at every change of
// the attackables it knows of, or none while there are none.
#pragma once

#include <vector>

#include "combat/Gun.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class IAttackable;
class IDamagable;
class IInventory;

class GunSelector : public Component {
public:
    /// Authored: the guns to pick from.
    std::vector<TemplateRef<Gun>> defaultGun;
    /// The attackables reported to this selector, in the order of their reports. Held by handle:
    /// one destroyed while listed (its scene unloading, say) tests false and is never called.
    std::vector<Ref<IAttackable>> attackables;

    /// The gun to hold; unset for none.
    const TemplateRef<Gun>& CurrentGunRefrence() const { return currentGunRefrence_; }
    void SetCurrentGunRefrence(const TemplateRef<Gun>& gun) { currentGunRefrence_ = gun; }
    /// Raised after every pick from a non-empty list.
    Action<TemplateRef<Gun>>& GunSelectedEvent() { return gunSelectedEvent_; }

    void OnAttackableDetection(IAttackable* attackable, bool added);
    void OnAttackableZeroHP(IDamagable* damagable, IInventory* inventory);
    virtual void SelectGun();

    void OnDestroy() override;

    static void Describe(Schema<GunSelector>& s);

private:
    TemplateRef<Gun> currentGunRefrence_;
    Action<TemplateRef<Gun>> gunSelectedEvent_;
};

}  // namespace holdout
