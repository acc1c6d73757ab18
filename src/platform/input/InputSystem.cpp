/*
 * Clears the input state and registers the poll with the engine; destruction removes the poll
 * before clearing, so no press outlives the backend.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"
#include "platform/scene/Time.h"

namespace holdout {

InputSystem::InputSystem(InputBackend& backend, Engine& engine) : engine_(engine) {
    Input::Reset();
    system_ = engine_.AddSystem(Phase::Input, kPollOrder,
                                [&backend] { Input::Poll(backend, Time::UnscaledDeltaTime()); });
}

InputSystem::~InputSystem() {
    engine_.RemoveSystem(system_);
    Input::Reset();
}

}  // namespace holdout
