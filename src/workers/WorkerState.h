// The base of the worker's states: finds its worker on creation.
#pragma once

#include "core/State.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Worker;

class WorkerState : public State {
public:
    /// The worker on the same node, found on creation.
    holdout::Worker* Worker() const { return worker_.Get(); }

    void OnCreate() override;

    static void Describe(Schema<WorkerState>& s) { s.Base<State>(); }

private:
    Ref<holdout::Worker> worker_;
};

}  // namespace holdout
