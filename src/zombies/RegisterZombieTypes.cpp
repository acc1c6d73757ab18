/*
 * Makes the zombies' component classes known to the shared TypeRegistry and ties four named
 * animation events to methods of ZombieAnimationEvent. Both kinds of registration sit in one
 * function, so a new zombie state or clip event needs its own line there.
 */
#include "zombies/RegisterZombieTypes.h"

#include "inventory/ScriptableInventoryItem.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/authoring/TypeRegistry.h"
#include "zombies/AttackablesSpawner.h"
#include "zombies/DamagableEnemyHandler.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieAnimationEvent.h"
#include "zombies/ZombieHPHandler.h"
#include "zombies/ZombieState_Attack.h"
#include "zombies/ZombieState_Chase.h"
#include "zombies/ZombieState_Idle.h"
#include "zombies/ZombieState_ReactToHit.h"

namespace holdout {

void RegisterZombieTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<Zombie>();
    r.RegisterComponent<ZombieState>();
    r.RegisterComponent<ZombieState_Idle>();
    r.RegisterComponent<ZombieState_Chase>();
    r.RegisterComponent<ZombieState_Attack>();
    r.RegisterComponent<ZombieState_ReactToHit>();
    r.RegisterComponent<ZombieAnimationEvent>();
    r.RegisterComponent<ZombieHPHandler>();
    r.RegisterComponent<AttackablesSpawner>();
    r.RegisterComponent<DamagableEnemyHandler>();
    // The string is the name an event is registered under, and the pointer is the method it runs.
    // The two match by choice only: renaming a method leaves its string as it was, and changing a
    // string breaks the link with clips that use the old name.
    AnimationEvents::Register<ZombieAnimationEvent>("OnStandUpAnimEnd",
                                                    &ZombieAnimationEvent::OnStandUpAnimEnd);
    AnimationEvents::Register<ZombieAnimationEvent>("OnAttack", &ZombieAnimationEvent::OnAttack);
    AnimationEvents::Register<ZombieAnimationEvent>("AfterDeath", &ZombieAnimationEvent::AfterDeath);
    AnimationEvents::Register<ZombieAnimationEvent>("AfterReactAnim", &ZombieAnimationEvent::AfterReactAnim);
}

}  // namespace holdout
