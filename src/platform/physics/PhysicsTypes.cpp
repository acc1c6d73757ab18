/*
 * Hands the physics component classes to the shared type registry, one template call per class, so
 * a component class added later needs a call of its own here.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace holdout {

void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.RegisterComponent<Rigidbody>();
    registry.RegisterComponent<BoxCollider>();
    registry.RegisterComponent<SphereCollider>();
    registry.RegisterComponent<CapsuleCollider>();
    registry.RegisterComponent<MeshCollider>();
}

}  // namespace holdout
