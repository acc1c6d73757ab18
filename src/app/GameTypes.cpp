// Every type the authored data may name, registered once at start-up. The app is the one place
// that sees every subsystem.
#include "app/Game.h"
#include "camera/RegisterCameraTypes.h"
#include "combat/RegisterCombatTypes.h"
#include "core/RegisterCoreTypes.h"
#include "economy/RegisterEconomyTypes.h"
#include "feedback/RegisterFeedbackTypes.h"
#include "inventory/RegisterInventoryTypes.h"
#include "pickups/RegisterPickupTypes.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/nav/NavigationTypes.h"
#include "platform/particles/RegisterParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/ui/UITypes.h"
#include "player/RegisterPlayerTypes.h"
#include "services/RegisterServicesTypes.h"
#include "tasks/RegisterTaskTypes.h"
#include "ui/RegisterUiTypes.h"
#include "workers/RegisterWorkerTypes.h"
#include "world/RegisterWorldTypes.h"
#include "zombies/RegisterZombieTypes.h"

namespace holdout {

void RegisterAllTypes() {
    // The engine's own components first: game types may derive from them.
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterAnimationTypes();
    RegisterRenderTypes();
    RegisterParticleTypes();
    RegisterUITypes();
    RegisterAudioTypes();

    RegisterCoreTypes();
    RegisterServicesTypes();
    RegisterFeedbackTypes();
    RegisterInventoryTypes();
    RegisterPickupTypes();
    RegisterPlayerTypes();
    RegisterCameraTypes();
    RegisterCombatTypes();
    RegisterEconomyTypes();
    RegisterUiTypes();
    RegisterWorldTypes();
    RegisterZombieTypes();
    RegisterWorkerTypes();
    RegisterTaskTypes();
}

}  // namespace holdout
