/*
 * Ties a survivor's place to the factory that carries its number. Permission to unlock and the
 * announcement of the rescue rest on the same search of the unlocked factories, so both are
 * refused while no match is found. A factory's unlock event, heard from start to destruction, only
 * turns the camera here.
 */
#include "workers/SurvivorPlace_FactoryWorker.h"

#include "core/FactoryUnlockEvent.h"
#include "core/LevelNumber.h"
#include "core/SurvivorSavedEvent.h"
#include "economy/Factory.h"
#include "world/Unlocker_Survivor.h"

namespace holdout {

namespace {
constexpr float kFocusDelayAfterLevelUp = 2.5f;
constexpr float kFocusDelay = 1.5f;
}  // namespace

Factory* SurvivorPlace_FactoryWorker::UnlockedFactory() const {
    const FactoryUnlockEvent* e = FactoryUnlockEvent::Instance.Get();
    if (!e) return nullptr;
    for (const Ref<Factory>& f : e->allUnlockedFactory)
        if (Factory* factory = f.Get(); factory && factory->FactoryNumber() == factoryNumber) return factory;
    return nullptr;
}

bool SurvivorPlace_FactoryWorker::AllowedToBeUnlocked() const {
    return UnlockedFactory() != nullptr;
}

void SurvivorPlace_FactoryWorker::OnStart() {
    SurvivorPlace::OnStart();
    KeepUntilDestroyed(FactoryUnlockEvent::Subscribe(
        Delegate<void(int)>::Bind(this, &SurvivorPlace_FactoryWorker::OnFactoryUnlocked)));
}

// Without a matching factory not even the base's part of the rescue runs. The factory is found
// before that part, and its node goes out with the event.
void SurvivorPlace_FactoryWorker::OnResquestStuffProvivded() {
    Factory* factory = UnlockedFactory();
    if (!factory) return;
    SurvivorPlace::OnResquestStuffProvivded();
    SurvivorSavedEvent::Invoke(this, factory->GetNode());
}

void SurvivorPlace_FactoryWorker::OnFactoryUnlocked(int number) {
    if (IsUnlocked()) return;
    const Unlocker_Survivor* u = unlocker.Get();
    if (!u || LevelNumber::Value() < u->data.unlockLevel || number != factoryNumber) return;
    FocusCamera(LevelNumber::HasJustLeveledUp ? kFocusDelayAfterLevelUp : kFocusDelay);
}

}  // namespace holdout
