/*
 * Builds physics settings from the project, reading 32 layer names and all 1024 ordered layer
 * pairs, so neither matrix half is mirrored from the other.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/authoring/ProjectSettings.h"

namespace holdout {

PhysicsSettings PhysicsSettings::FromProject(const ProjectSettings& project) {
    PhysicsSettings s;
    for (int a = 0; a < 32; ++a) {
        s.layerNames[a] = project.LayerName(a);
        for (int b = 0; b < 32; ++b) s.layerCollisions[a][b] = project.LayersCollide(a, b);
    }
    return s;
}

}  // namespace holdout
