/*
 * Adds ParticleSystem to the shared TypeRegistry as a component type, through RegisterComponent.
 */
#include "platform/particles/RegisterParticleTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "platform/particles/ParticleSystem.h"

namespace holdout {

void RegisterParticleTypes() {
    TypeRegistry::Instance().RegisterComponent<ParticleSystem>();
}

}  // namespace holdout
