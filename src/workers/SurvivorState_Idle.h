// The survivor stands: in its place until freed; once freed it first jumps next to the player,
// then starts running whenever it is left behind.
#pragma once

#include "platform/authoring/FieldCodecs.h"
#include "platform/nav/NavMeshAreas.h"
#include "workers/SurvivorState.h"

namespace holdout {

class SurvivorState_Idle : public SurvivorState {
public:
    /// Set until the first jump to the player after being freed.
    bool justSaved = true;
    /// Authored: where the jump may land.
    NavMeshAreas walkableArea = NavMeshAreas::Walkable;

    void OnEnter() override;
    void OnUpdate() override;

    static void Describe(Schema<SurvivorState_Idle>& s) {
        s.Base<SurvivorState>().Field("walkableArea", &SurvivorState_Idle::walkableArea);
    }
};

}  // namespace holdout
