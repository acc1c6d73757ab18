// Tells whether the player stands on the shelter's floor, where zombies cannot attack it.
#pragma once

#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class PlayerShelterDetector : public Component {
public:
    /// Authored.
    LayerMask shelterFloorLayer;

    /// Whether the floor under the detector (1.5 units down from a unit above it) is the shelter's.
    bool IsInsideShelter() const;

    static void Describe(Schema<PlayerShelterDetector>& s) {
        s.Field("shelterFloorLayer", &PlayerShelterDetector::shelterFloorLayer);
    }
};

}  // namespace holdout
