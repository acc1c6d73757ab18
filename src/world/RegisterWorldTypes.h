// Registers the world's authored types: unlockers, platforms, their visuals and the level manager.
#pragma once

namespace holdout {

void RegisterWorldTypes();

}  // namespace holdout
