/*
 * Hands the surface, modifier and agent component types to the shared TypeRegistry, the step that
 * lets authored scenes and templates use them.
 */
#include "platform/nav/NavigationTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"

namespace holdout {

void RegisterNavigationTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<NavMeshSurface>();
    r.RegisterComponent<NavMeshModifier>();
    r.RegisterComponent<NavMeshAgent>();
}

}  // namespace holdout
