// Registers the UI toolkit's component types for authored scenes and templates.
#pragma once

namespace holdout {

void RegisterUITypes();

}  // namespace holdout
