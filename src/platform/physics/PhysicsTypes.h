// Registers the physics components with the authoring type registry.
#pragma once

namespace holdout {

/// Makes Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider loadable by name.
void RegisterPhysicsTypes();

}  // namespace holdout
