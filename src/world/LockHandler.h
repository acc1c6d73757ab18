// The gate lock of a bridge: it opens with the "Lock@open" state of its animation controller.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Animator;

class LockHandler : public Component {
public:
    Ref<Animator> lockAnimationController;

    void Unlock();

    static void Describe(Schema<LockHandler>& s);
};

}  // namespace holdout
