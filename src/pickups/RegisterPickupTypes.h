// Makes the pickups and their small pooled visuals (item graphics, the floating count label) known
// to authored data.
#pragma once

namespace holdout {

void RegisterPickupTypes();

}  // namespace holdout
