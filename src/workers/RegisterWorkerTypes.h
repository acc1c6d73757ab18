// Registers the workers' and survivors' components with the type registry.
#pragma once

namespace holdout {

void RegisterWorkerTypes();

}  // namespace holdout
