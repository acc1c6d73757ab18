/*
 * Enters the follow camera, the per-node camera settings and the billboard in the shared type
 * registry, one call for each component.
 */
#include "camera/RegisterCameraTypes.h"

#include "camera/CameraFacer.h"
#include "camera/CameraFollow.h"
#include "camera/CameraTarget.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterCameraTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<CameraFollow>();
    registry.RegisterComponent<CameraTarget>();
    registry.RegisterComponent<CameraFacer>();
}

}  // namespace holdout
