// The base of the survivor's states: finds its survivor on creation.
#pragma once

#include "core/State.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Survivor;

class SurvivorState : public State {
public:
    /// The survivor on the same node, found on creation.
    holdout::Survivor* Survivor() const { return survivor_.Get(); }

    void OnCreate() override;

    static void Describe(Schema<SurvivorState>& s) { s.Base<State>(); }

private:
    Ref<holdout::Survivor> survivor_;
};

}  // namespace holdout
