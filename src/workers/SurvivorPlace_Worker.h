// The place of a worker storage's survivor: it may be unlocked from its level on, and it shows
// itself with a camera shot when the storage is visited without a fitting survivor or the level
// reaches it, until the storage has its worker.
#pragma once

#include "platform/scene/Ref.h"
#include "workers/SurvivorPlace.h"

namespace holdout {

class WorkerResourceStorage;

class SurvivorPlace_Worker : public SurvivorPlace {
public:
    /// Authored.
    int unlockLevel = 1;
    /// Authored: the storage its survivor works at.
    Ref<WorkerResourceStorage> tragetWorkShop;

    bool AllowedToBeUnlocked() const override;
    void OnStart() override;
    void OnResquestStuffProvivded() override;
    /// The storage reports a visit without a fitting survivor.
    void CheckForPan();
    void OnLvlUp(int lvl);

    static void Describe(Schema<SurvivorPlace_Worker>& s) {
        s.Base<SurvivorPlace>()
            .Field("unlockLevel", &SurvivorPlace_Worker::unlockLevel)
            .Field("tragetWorkShop", &SurvivorPlace_Worker::tragetWorkShop);
    }

private:
    bool StorageHasWorker() const;
};

}  // namespace holdout
