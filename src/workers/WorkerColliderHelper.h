// On a worker's collider node: how a station finds the worker from the collider that entered it.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Worker;

class WorkerColliderHelper : public Component {
public:
    /// Authored.
    Ref<holdout::Worker> worker;

    holdout::Worker* Worker() const { return worker.Get(); }

    static void Describe(Schema<WorkerColliderHelper>& s) {
        s.Field("worker", &WorkerColliderHelper::worker);
    }
};

}  // namespace holdout
