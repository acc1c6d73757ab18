/*
 * Feeds the authored event assets to the type lookup behind their static access. OnCreate passes
 * them to Publish, which sets Instance and fills the list before any OnAwake, because those calls
 * come back through FindManagedGameEvent to find their own asset.
 */
#include "core/GameEventsManager.h"

namespace holdout {

GameEventBase* FindManagedGameEvent(const std::type_info& type) {
    return EventsManagerBase<GameEventsManager>::FindEventByType(type);
}

void GameEventsManager::OnCreate() {
    // With all ranks at 0 this is also the order of the OnAwake calls. An event missing here is
    // neither found by type nor cleared in OnDestroy.
    Publish(this, {gameStartEvent, afetrLevelUpActionEvent, factoryUnlockEvent, partShelterReqStuffEvent,
                   playerDamageEvent, playerFootStepEvent, playerStartDamageEvent, shelterDemandProvidedEvent,
                   survivorSavedEvent, zombieTouchedShieldEvent});
}

void GameEventsManager::Describe(Schema<GameEventsManager>& s) {
    s.Field("gameStartEvent", &GameEventsManager::gameStartEvent)
        .Field("afetrLevelUpActionEvent", &GameEventsManager::afetrLevelUpActionEvent)
        .Field("factoryUnlockEvent", &GameEventsManager::factoryUnlockEvent)
        .Field("partShelterReqStuffEvent", &GameEventsManager::partShelterReqStuffEvent)
        .Field("playerDamageEvent", &GameEventsManager::playerDamageEvent)
        .Field("playerFootStepEvent", &GameEventsManager::playerFootStepEvent)
        .Field("playerStartDamageEvent", &GameEventsManager::playerStartDamageEvent)
        .Field("shelterDemandProvidedEvent", &GameEventsManager::shelterDemandProvidedEvent)
        .Field("survivorSavedEvent", &GameEventsManager::survivorSavedEvent)
        .Field("zombieTouchedShieldEvent", &GameEventsManager::zombieTouchedShieldEvent);
}

}  // namespace holdout
