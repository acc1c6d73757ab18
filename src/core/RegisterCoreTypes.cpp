/*
 * Registers components and assets with the single TypeRegistry instance, after the particle types,
 * and binds one animation event name to its handler. It is a plain list that returns no result. A
 * new core component or asset needs its own line here before authored data can use it.
 */
#include "core/RegisterCoreTypes.h"

#include "core/AnimationEventHandler.h"
#include "core/GameEventsManager.h"
#include "core/GameResourceManager.h"
#include "core/ParticlePool.h"
#include "core/PlayerProvider.h"
#include "core/Pool.h"
#include "core/PooledComponent.h"
#include "core/SimpleTrigger.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/authoring/TypeRegistry.h"
#include "platform/particles/RegisterParticleTypes.h"

namespace holdout {

void RegisterCoreTypes() {
    RegisterParticleTypes();
    TypeRegistry& r = TypeRegistry::Instance();

    r.RegisterComponent<GameResourceManager>();
    r.RegisterComponent<GameEventsManager>();
    r.RegisterComponent<AnimationEventHandler>();
    r.RegisterComponent<PooledComponent>();
    r.RegisterComponent<Pool>();
    r.RegisterComponent<ParticlePool>();
    r.RegisterComponent<SimpleTrigger>();
    // Pairs the name "Invoke" with the member function; an animation event must carry this exact
    // name to reach it.
    AnimationEvents::Register("Invoke", &AnimationEventHandler::Invoke);

    r.RegisterAsset<Cash>();
    r.RegisterAsset<LevelNumber>();
    r.RegisterAsset<WorldNumber>();
    r.RegisterAsset<PlayerMaxCapacity>();
    r.RegisterAsset<PlayerResourceCount>();
    r.RegisterAsset<PlayerSpeed>();
    r.RegisterAsset<SpawnMachineGunCondition>();
    r.RegisterAsset<WorkersDamagablesList>();
    // Derives from Asset directly and describes no fields, since its three references are filled
    // in at run time.
    r.RegisterAsset<PlayerProvider>();

    r.RegisterAsset<GameStartEvent>();
    r.RegisterAsset<AfterLevelUpActionEvent>();
    r.RegisterAsset<FactoryUnlockEvent>();
    r.RegisterAsset<PartShelterReqStuffEvent>();
    r.RegisterAsset<PlayerDamageEvent>();
    r.RegisterAsset<PlayerFootStepEvent>();
    r.RegisterAsset<PlayerStartDamageEvent>();
    r.RegisterAsset<ShelterDemandProvidedEvent>();
    r.RegisterAsset<SurvivorSavedEvent>();
    r.RegisterAsset<ZombieTouchedShieldEvent>();
}

}  // namespace holdout
