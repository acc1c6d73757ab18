// Makes the device services (audio, haptics, local notifications) and their authored bindings
// known to authored data.
#pragma once

namespace holdout {

void RegisterServicesTypes();

}  // namespace holdout
