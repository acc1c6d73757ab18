// Wires an input backend into the engine loop: while an InputSystem lives, the backend is polled
// at the input phase of every frame. Create it after the engine and destroy it before.
#pragma once

#include "platform/input/InputBackend.h"
#include "platform/scene/Engine.h"

namespace holdout {

class InputSystem {
public:
    /// `backend` must outlive this object. Polls before every other input-phase system.
    explicit InputSystem(InputBackend& backend, Engine& engine = Engine::Current());
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static constexpr int kPollOrder = -1000;

private:
    Engine& engine_;
    Engine::SystemId system_;
};

}  // namespace holdout
