/*
 * Enters the world's component types in the shared TypeRegistry, one call per type, and ties two
 * groups of animation event names to the methods that handle them. The two registries are
 * separate: a component goes through the registry instance, while an event handler goes through a
 * static call on AnimationEvents that names both its class and its method.
 */
#include "world/RegisterWorldTypes.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/authoring/TypeRegistry.h"
#include "world/BridgeGraphicHandler.h"
#include "world/CashArea.h"
#include "world/LevelManager.h"
#include "world/LevelTally.h"
#include "world/Loading.h"
#include "world/LockHandler.h"
#include "world/LockSign.h"
#include "world/MapNavmeshBaker.h"
#include "world/NavmeshSurfaceHelper.h"
#include "world/PadFill.h"
#include "world/Platform.h"
#include "world/PlatformPreview.h"
#include "world/PlatformUnlockItemDisplayer.h"
#include "world/PlatformUnlockResourceDisplayer.h"
#include "world/PriceTag.h"
#include "world/ScalableProjector.h"
#include "world/SceneBridgeObject.h"
#include "world/SceneObject.h"
#include "world/ShelterCircle.h"
#include "world/ShelterEffectsHandler.h"
#include "world/ShelterObstacle.h"
#include "world/ShieldLightning.h"
#include "world/Unlocker_Bridge.h"
#include "world/UnlockAreaEffects.h"
#include "world/Unlocker_Factory.h"
#include "world/Unlocker_Platform.h"
#include "world/Unlocker_Standard.h"
#include "world/Unlocker_Survivor.h"
#include "world/WorldCompletion.h"
#include "world/WorldEntrance.h"

namespace holdout {

// A new world component needs its own call here and the include that defines it, since the
// template argument is the type itself.
void RegisterWorldTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<Unlocker_Platform>();
    r.RegisterComponent<Unlocker_Standard>();
    r.RegisterComponent<PadFill>();
    r.RegisterComponent<PlatformPreview>();
    r.RegisterComponent<Unlocker_Bridge>();
    r.RegisterComponent<Unlocker_Factory>();
    r.RegisterComponent<UnlockAreaEffects>();
    r.RegisterComponent<Unlocker_Survivor>();
    r.RegisterComponent<Platform>();
    r.RegisterComponent<WorldCompletion>();
    r.RegisterComponent<LevelTally>();
    r.RegisterComponent<WorldEntrance>();
    r.RegisterComponent<PlatformUnlockResourceDisplayer>();
    r.RegisterComponent<PlatformUnlockItemDisplayer>();
    r.RegisterComponent<LockSign>();
    r.RegisterComponent<PriceTag>();
    r.RegisterComponent<CashArea>();
    // The string is the key and the method pointer is the handler. Renaming the method in C++ does
    // not change the key, so the text must keep matching the event name that is raised, spelling
    // included.
    AnimationEvents::Register<CashArea>("OnBackToIdleAnimEnd", &CashArea::OnBackToIdleAnimEnd);
    AnimationEvents::Register<CashArea>("OnCashAreaShrinked", &CashArea::OnCashAreaShrinked);
    r.RegisterComponent<LockHandler>();
    r.RegisterComponent<LevelManager>();
    r.RegisterComponent<NavmeshSurfaceHelper>();
    r.RegisterComponent<MapNavmeshBaker>();
    r.RegisterComponent<ShelterEffectsHandler>();
    r.RegisterComponent<ShelterCircle>();
    r.RegisterComponent<ShelterObstacle>();
    r.RegisterComponent<ShieldLightning>();
    r.RegisterComponent<ScalableProjector>();
    r.RegisterComponent<SceneObject>();
    // The floor, wall and stairs kinds share SceneObject's header, so they have no includes of
    // their own. Each is still registered separately, because a call names a single type.
    r.RegisterComponent<FloorSceneObject>();
    r.RegisterComponent<WallSceneObject>();
    r.RegisterComponent<StairsSceneObject>();
    r.RegisterComponent<SceneBridgeObject>();
    r.RegisterComponent<BridgeGraphicHandler>();
    r.RegisterComponent<Loading>();
    // Bound to Loading alone; the CashArea handlers above are keyed to their own class.
    AnimationEvents::Register<Loading>("OnLoadingDone", &Loading::OnLoadingDone);
}

}  // namespace holdout
