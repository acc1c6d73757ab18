// The station where the player, standing still, takes a worker storage's goods (and hands over a
// survivor of its kind).
#pragma once

#include "economy/Station_Base.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

class WorkerStorageUnLoadStation : public Station_Base<WorkerResourceStorage> {
public:
    WorkerResourceStorage* Value() const override { return _value.Get(); }
    static void Describe(Schema<WorkerStorageUnLoadStation>& s) {
        s.Base<Station_Base<WorkerResourceStorage>>();
    }
};

}  // namespace holdout
