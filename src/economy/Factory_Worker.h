// The worker figure at a factory's machine; it works while the machine runs.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Animator;

class Factory_Worker : public Component {
public:
    /// Gets the bool "IsWorking"; the animator on the worker's own node when unset.
    Ref<Animator> animator;

    void SetWorking();
    void SetIdle();

    static void Describe(Schema<Factory_Worker>& s);

private:
    void SetIsWorking(bool value);
};

}  // namespace holdout
