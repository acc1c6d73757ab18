// The worker walks back to its storage's rest point and waits there until the load station has
// emptied it.
#pragma once

#include "workers/WorkerState.h"

namespace holdout {

class WorkerState_Unload : public WorkerState {
public:
    bool hasReached = false;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static void Describe(Schema<WorkerState_Unload>& s) { s.Base<WorkerState>(); }
};

}  // namespace holdout
