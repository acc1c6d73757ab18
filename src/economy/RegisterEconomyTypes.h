// Makes the economy's components and assets (stations, factories) known to authored data.
#pragma once

namespace holdout {

void RegisterEconomyTypes();

}  // namespace holdout
