// One state of a character's state machine: a component on the character's node whose hooks the
// machine runs on entry, every frame while current, and on exit.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class State : public Component {
public:
    /// Set by the first entry, right before OnInit runs.
    bool m_inited = false;

    /// One-time initialisation, run immediately before the first OnEnter however that entry comes about.
    virtual void OnInit() {}
    virtual void OnEnter() {}
    /// Once per frame while the state is current (run by the machine, not by the engine).
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    // Entry points for the machine only.
    void _OnEnter();
    void _OnUpdate() { OnUpdate(); }
    void _OnExit() { OnExit(); }

    static void Describe(Schema<State>&) {}
};

}  // namespace holdout
