// Sits on the node that plays a resource node's clips and receives the event at the end of the
// revive clip.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace holdout {

class DamagableAnimHandler : public Component {
public:
    Action<> ReviveAnimationFinished;

    /// Called by the revive clip's end event ("OnReviveAnimDone").
    void OnReviveAnimDone() {
        if (ReviveAnimationFinished.HasSubscribers()) ReviveAnimationFinished.Invoke();
    }

    static void Describe(Schema<DamagableAnimHandler>&) {}
};

}  // namespace holdout
