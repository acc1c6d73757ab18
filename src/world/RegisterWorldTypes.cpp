#include "world/RegisterWorldTypes.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/authoring/TypeRegistry.h"
#include "world/CashArea.h"
#include "world/LevelManager.h"
#include "world/Loading.h"
#include "world/LockHandler.h"
#include "world/LockSign.h"
#include "world/Platform.h"
#include "world/PlatformUnlockItemDisplayer.h"
#include "world/PlatformUnlockResourceDisplayer.h"
#include "world/PriceTag.h"
#include "world/Unlocker_Bridge.h"
#include "world/Unlocker_Factory.h"
#include "world/Unlocker_Platform.h"
#include "world/Unlocker_Standard.h"
#include "world/Unlocker_Survivor.h"

namespace holdout {

void RegisterWorldTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<Unlocker_Platform>();
    r.RegisterComponent<Unlocker_Standard>();
    r.RegisterComponent<Unlocker_Bridge>();
    r.RegisterComponent<Unlocker_Factory>();
    r.RegisterComponent<Unlocker_Survivor>();
    r.RegisterComponent<Platform>();
    r.RegisterComponent<PlatformUnlockResourceDisplayer>();
    r.RegisterComponent<PlatformUnlockItemDisplayer>();
    r.RegisterComponent<LockSign>();
    r.RegisterComponent<PriceTag>();
    r.RegisterComponent<CashArea>();
    AnimationEvents::Register<CashArea>("OnBackToIdleAnimEnd", &CashArea::OnBackToIdleAnimEnd);
    AnimationEvents::Register<CashArea>("OnCashAreaShrinked", &CashArea::OnCashAreaShrinked);
    r.RegisterComponent<LockHandler>();
    r.RegisterComponent<LevelManager>();
    r.RegisterComponent<Loading>();
    AnimationEvents::Register<Loading>("OnLoadingDone", &Loading::OnLoadingDone);
}

}  // namespace holdout
