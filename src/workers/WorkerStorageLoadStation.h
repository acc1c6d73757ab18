// The station at a worker storage's rest point, where a standing worker's load is taken in.
#pragma once

#include "economy/Station_Base.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

class WorkerStorageLoadStation : public Station_Base<WorkerResourceStorage> {
public:
    WorkerResourceStorage* Value() const override { return _value.Get(); }
    static void Describe(Schema<WorkerStorageLoadStation>& s) {
        s.Base<Station_Base<WorkerResourceStorage>>();
    }
};

}  // namespace holdout
