// The finite-state machine every character runs: one machine component and one component per
// state on the character's node. The machine knows nothing of the game; transitions are the
// controllers' business.
#pragma once

#include <type_traits>

#include "core/State.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

template <class T>
class StateMachine : public Component {
    static_assert(std::is_base_of_v<State, T>, "a machine's states derive from State");

public:
    /// Authored. Current from creation on; entered before the first frame.
    Ref<T> initialState;
    /// Raised after every completed change, once the new state's OnEnter has returned.
    Action<> StateChangedEvent;
    Ref<T> _currentState;

    /// Null when unset or destroyed. Reading or writing runs no hook.
    T* CurrentState() const { return _currentState.Get(); }
    void SetCurrentState(T* state) { _currentState = Ref<T>(state); }

    /// Exits the current state, enters `newState`, then notifies. Changing to the state that is
    /// already current exits and re-enters it.
    virtual void ChangeState(T* newState) {
        if (T* old = CurrentState()) old->_OnExit();
        SetCurrentState(newState);
        if (T* now = CurrentState()) now->_OnEnter();
        if (StateChangedEvent.HasSubscribers()) StateChangedEvent.Invoke();
    }

    /// Makes `state` both the initial and the current state; runs no hook.
    void SetInitialState(T* state) {
        initialState = Ref<T>(state);
        SetCurrentState(state);
    }

    // Controllers extend these and call the machine's step first.
    void OnCreate() override { _currentState = initialState; }
    void OnStart() override {
        // The authored initial state, even if something changed the current one during creation.
        if (T* initial = initialState.Get()) initial->_OnEnter();
    }
    void Update() override {
        if (T* current = CurrentState()) current->_OnUpdate();
    }

    static void Describe(Schema<StateMachine>& s) { s.Field("initialState", &StateMachine::initialState); }
};

}  // namespace holdout
