// Makes the core framework's components and data assets known to authored data.
#pragma once

namespace holdout {

void RegisterCoreTypes();

}  // namespace holdout
