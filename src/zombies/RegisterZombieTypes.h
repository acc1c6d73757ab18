// Registers the zombies' component types with the authoring registry.
#pragma once

namespace holdout {

void RegisterZombieTypes();

}  // namespace holdout
