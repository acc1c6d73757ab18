/*
 * Adds the pickup component classes to the shared type registry, then binds one animation event
 * name to a NotifOverHead method.
 */
#include "pickups/RegisterPickupTypes.h"

#include "inventory/ScriptableInventoryItem.h"
#include "pickups/CollectedCashLabels.h"
#include "pickups/CarriedStack.h"
#include "pickups/NotifOverHead.h"
#include "pickups/PickupGraphics.h"
#include "pickups/PickupManager.h"
#include "pickups/ResourcePickup_AutoAbsorb.h"
#include "pickups/ResourcePickup_TriggerAbsorb.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterPickupTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<ResourcePickup_AutoAbsorb>();
    r.RegisterComponent<ResourcePickup_TriggerAbsorb>();
    r.RegisterComponent<PickupManager>();
    r.RegisterComponent<PickupGraphics>();
    r.RegisterComponent<NotifOverHead>();
    r.RegisterComponent<CollectedCashLabels>();
    r.RegisterComponent<CarriedStack>();
    // Dispatch finds the method by this exact string, so it has to equal the functionName in the
    // clip. Registering the class again replaces its entry.
    AnimationEvents::Register<NotifOverHead>("Disable", &NotifOverHead::Disable);
}

}  // namespace holdout
