// The place of a factory's worker: it may be unlocked once its factory is unlocked (and still
// waits for its worker), and it shows itself with a camera shot when that factory calls for one.
#pragma once

#include "workers/SurvivorPlace.h"

namespace holdout {

class Factory;

class SurvivorPlace_FactoryWorker : public SurvivorPlace {
public:
    /// Authored: the number of the factory this place's survivor works at.
    int factoryNumber = 1;

    bool AllowedToBeUnlocked() const override;
    void OnStart() override;
    void OnResquestStuffProvivded() override;
    void OnFactoryUnlocked(int number);

    static void Describe(Schema<SurvivorPlace_FactoryWorker>& s) {
        s.Base<SurvivorPlace>().Field("factoryNumber", &SurvivorPlace_FactoryWorker::factoryNumber);
    }

private:
    /// The first unlocked factory of this number still waiting for its worker.
    Factory* UnlockedFactory() const;
};

}  // namespace holdout
