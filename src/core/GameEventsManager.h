// The scene's events manager (early rank, so events are published before anything else is
// created): it holds one asset per game event and publishes each as its class's singleton.
#pragma once

#include "core/AfterLevelUpActionEvent.h"
#include "core/EventsManagerBase.h"
#include "core/FactoryUnlockEvent.h"
#include "core/GameStartEvent.h"
#include "core/PartShelterReqStuffEvent.h"
#include "core/PlayerDamageEvent.h"
#include "core/PlayerFootStepEvent.h"
#include "core/PlayerStartDamageEvent.h"
#include "core/ShelterDemandProvidedEvent.h"
#include "core/SurvivorSavedEvent.h"
#include "core/ZombieTouchedShieldEvent.h"
#include "platform/authoring/Schema.h"

namespace holdout {

class GameEventsManager : public EventsManagerBase<GameEventsManager> {
public:
    static constexpr int kExecutionRank = -3000;

    // Authored, in initialisation order for equal ranks.
    GameStartEvent* gameStartEvent = nullptr;
    AfterLevelUpActionEvent* afetrLevelUpActionEvent = nullptr;
    FactoryUnlockEvent* factoryUnlockEvent = nullptr;
    PartShelterReqStuffEvent* partShelterReqStuffEvent = nullptr;
    PlayerDamageEvent* playerDamageEvent = nullptr;
    PlayerFootStepEvent* playerFootStepEvent = nullptr;
    PlayerStartDamageEvent* playerStartDamageEvent = nullptr;
    ShelterDemandProvidedEvent* shelterDemandProvidedEvent = nullptr;
    SurvivorSavedEvent* survivorSavedEvent = nullptr;
    ZombieTouchedShieldEvent* zombieTouchedShieldEvent = nullptr;

    void OnCreate() override;

    static void Describe(Schema<GameEventsManager>& s);
};

}  // namespace holdout
