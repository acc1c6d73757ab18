/*
 * Makes the combat components known to the type registry and ties one animation event name to its
 * handler. One call fills the shared registry instance; no component is created here.
 */
#include "combat/RegisterCombatTypes.h"

#include "combat/Attackable.h"
#include "combat/AttackableDetector.h"
#include "combat/AttackablePointer.h"
#include "combat/AttackableRewarder.h"
#include "combat/CharacterFOV.h"
#include "combat/DamagableAnimHandler.h"
#include "combat/DamagableCollider.h"
#include "combat/DamagableDetector.h"
#include "combat/DamagableGroupHelper.h"
#include "combat/DamagablePointer.h"
#include "combat/DamagableRewarder.h"
#include "combat/Damagable_NormalTree.h"
#include "combat/Damagable_Rock.h"
#include "combat/Gun.h"
#include "combat/GunSelector.h"
#include "combat/Gun_DoubleBarrelShotgun.h"
#include "combat/Gun_MachineGun.h"
#include "combat/HPBarDisplayer.h"
#include "combat/PlayerGunSelector.h"
#include "combat/PlayerToolSelector.h"
#include "combat/Projectile.h"
#include "combat/ProjectilePointer.h"
#include "combat/SpecialItem.h"
#include "combat/SpecialItemStation.h"
#include "combat/SpecialItemStationActivator.h"
#include "combat/SpecialItemsManager.h"
#include "combat/SpecialItems_MachineGun.h"
#include "combat/ToolTypes.h"
#include "combat/WorkerToolSelector.h"
#include "combat/ZombieToolSelector.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterCombatTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<CharacterFOV>();
    r.RegisterComponent<Damagable>();
    r.RegisterComponent<Damagable_Resource>();
    r.RegisterComponent<Damagable_NormalTree>();
    r.RegisterComponent<Damagable_Rock>();
    r.RegisterComponent<DamagablePointer>();
    r.RegisterComponent<DamagableDetector>();
    r.RegisterComponent<DamagableRewarder>();
    r.RegisterComponent<DamagableCollider>();
    r.RegisterComponent<DamagableAnimHandler>();
    r.RegisterComponent<DamagableGroupHelper>();
    // The four kinds below add no fields: their Describe only forwards to Tool, so id and damage
    // are authored the same way for each.
    r.RegisterComponent<Tool>();
    r.RegisterComponent<Tool_Axe>();
    r.RegisterComponent<Tool_PickAxe>();
    r.RegisterComponent<Tool_Machete>();
    r.RegisterComponent<Tool_Sword>();
    r.RegisterComponent<ToolSelector>();
    // The player selector adds an authored detector to the base, as the worker selector does,
    // while the zombie selector adds a machete template.
    r.RegisterComponent<PlayerToolSelector>();
    r.RegisterComponent<WorkerToolSelector>();
    r.RegisterComponent<ZombieToolSelector>();
    r.RegisterComponent<Attackable>();
    r.RegisterComponent<AttackablePointer>();
    r.RegisterComponent<AttackableDetector>();
    r.RegisterComponent<AttackableRewarder>();
    r.RegisterComponent<Gun>();
    r.RegisterComponent<Gun_DoubleBarrelShotgun>();
    r.RegisterComponent<Gun_MachineGun>();
    r.RegisterComponent<GunSelector>();
    r.RegisterComponent<PlayerGunSelector>();
    // Only the burst effect is an authored field; the rest of a shot is filled in at run time by
    // Create, SetShotData and Fire.
    r.RegisterComponent<Projectile>();
    r.RegisterComponent<ProjectilePointer>();
    r.RegisterComponent<HPBarDisplayer>();
    // The trigger and collector layers are described once for this type and reused by the machine
    // gun item through Base.
    r.RegisterComponent<SpecialItem>();
    r.RegisterComponent<SpecialItems_MachineGun>();
    r.RegisterComponent<SpecialItemsManager>();
    r.RegisterComponent<SpecialItemStation>();
    // Describes no fields, so this entry only makes the type itself known.
    r.RegisterComponent<SpecialItemStationActivator>();
    // The event is registered under this text, which is separate from the method's name in code:
    // renaming the method leaves the event name as it is.
    AnimationEvents::Register<DamagableAnimHandler>("OnReviveAnimDone",
                                                    &DamagableAnimHandler::OnReviveAnimDone);
}

}  // namespace holdout
