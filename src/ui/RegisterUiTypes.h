// Makes the game's on-screen displays known to authored data.
#pragma once

namespace holdout {

void RegisterUiTypes();

}  // namespace holdout
