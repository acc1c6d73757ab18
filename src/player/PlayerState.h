// The base of every player state: finds the player's controller on creation and hands a dead
// player to the death state.
#pragma once

#include "core/State.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Ref.h"

namespace holdout {

class PlayerController;

class PlayerState : public State {
public:
    /// The controller on the same node, found on creation.
    PlayerController* playerController() const { return playerController_.Get(); }

    void OnCreate() override;
    /// Changes to the death state once the player is no longer damageable.
    void OnUpdate() override;

    static void Describe(Schema<PlayerState>& s) { s.Base<State>(); }

private:
    Ref<PlayerController> playerController_;
};

}  // namespace holdout
