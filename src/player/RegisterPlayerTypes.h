// Makes the player's components and data assets known to authored data.
#pragma once

namespace holdout {

void RegisterPlayerTypes();

}  // namespace holdout
