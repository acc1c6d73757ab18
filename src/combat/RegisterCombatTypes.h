// Registers the combat types (targets, detectors, field of view, tools, selectors) with their
// authored fields, and the animation events they answer.
#pragma once

namespace holdout {

void RegisterCombatTypes();

}  // namespace holdout
