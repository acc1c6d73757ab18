/*
 * Makes the worker, survivor, storage and station components known to the shared type registry and
 * ties one animation event name to its handler. It keeps no state of its own; everything goes into
 * the registries it calls.
 */
#include "workers/RegisterWorkerTypes.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/authoring/TypeRegistry.h"
#include "workers/AwayEarnings.h"
#include "workers/DamagableSceneObject.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"
#include "workers/SurvivorPlace_FactoryWorker.h"
#include "workers/SurvivorPlace_Worker.h"
#include "workers/SurvivorState_ChasePlayer.h"
#include "workers/SurvivorState_Idle.h"
#include "workers/Worker.h"
#include "workers/WorkerAnimationEvent.h"
#include "workers/WorkerColliderHelper.h"
#include "workers/WorkerResourceStorage.h"
#include "workers/WorkerState_Damage.h"
#include "workers/WorkerState_Idle.h"
#include "workers/WorkerState_Unload.h"
#include "workers/WorkerStorageCapacityDisplayer.h"
#include "workers/WorkerStorageLoadStation.h"
#include "workers/WorkerStorageLoadStationActivator.h"
#include "workers/WorkerStorageUnLoadStation.h"
#include "workers/WorkerStorageUnLoadStationActivator.h"

namespace holdout {

void RegisterWorkerTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    // Each class is named as a template argument, so its full header has to be included above. A
    // new component of this folder needs both the include and a line here.
    r.RegisterComponent<Savior>();
    r.RegisterComponent<Survivor>();
    r.RegisterComponent<SurvivorState_Idle>();
    r.RegisterComponent<SurvivorState_ChasePlayer>();
    r.RegisterComponent<SurvivorPlace_FactoryWorker>();
    r.RegisterComponent<SurvivorPlace_Worker>();
    r.RegisterComponent<Worker>();
    // Built on the world's SceneObject, but registered here because its class lives with the
    // workers.
    r.RegisterComponent<DamagableSceneObject>();
    r.RegisterComponent<WorkerState_Idle>();
    r.RegisterComponent<WorkerState_Damage>();
    r.RegisterComponent<WorkerState_Unload>();
    r.RegisterComponent<WorkerAnimationEvent>();
    r.RegisterComponent<WorkerColliderHelper>();
    r.RegisterComponent<WorkerResourceStorage>();
    r.RegisterComponent<AwayEarnings>();
    r.RegisterComponent<WorkerStorageLoadStation>();
    r.RegisterComponent<WorkerStorageUnLoadStation>();
    r.RegisterComponent<WorkerStorageLoadStationActivator>();
    r.RegisterComponent<WorkerStorageUnLoadStationActivator>();
    r.RegisterComponent<WorkerStorageCapacityDisplayer>();
    // The event name is plain text, separate from the method pointer: renaming the method in C++
    // leaves the name as it was, and changing the text changes the name the handler is registered
    // under.
    AnimationEvents::Register<WorkerAnimationEvent>("Invoke", &WorkerAnimationEvent::Invoke);
}

}  // namespace holdout
