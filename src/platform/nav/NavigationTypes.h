// Makes the navigation components known to authored scenes and templates.
#pragma once

namespace holdout {

/// Registers NavMeshSurface, NavMeshModifier and NavMeshAgent with the type registry. Calling it
/// again is harmless.
void RegisterNavigationTypes();

}  // namespace holdout
