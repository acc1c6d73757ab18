// On the worker's animated node: the chop's impact event calls Invoke with its key, and the key
// that matches this component's own lands the swing.
#pragma once

#include <string>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Worker;

class WorkerAnimationEvent : public Component {
public:
    /// Authored.
    std::string key;
    Ref<Worker> worker;

    void Invoke(const std::string& eventKey);

    static void Describe(Schema<WorkerAnimationEvent>& s) {
        s.Field("key", &WorkerAnimationEvent::key).Field("worker", &WorkerAnimationEvent::worker);
    }
};

}  // namespace holdout
