/*
 * Answers with a single downward ray limited to the authored floor layer, and keeps no state
 * between calls.
 */
#include "player/PlayerShelterDetector.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Node.h"

namespace holdout {

bool PlayerShelterDetector::IsInsideShelter() const {
    // With the node at y = 0 the ray runs from 1 down to -0.5, so a floor slightly below the node
    // still counts.
    return Physics::Raycast(node().Position() + Vec3(0.f, 1.f, 0.f), Vec3(0.f, -1.f, 0.f), 1.5f,
                            shelterFloorLayer.value);
}

}  // namespace holdout
