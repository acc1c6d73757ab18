// Registers the authored types of tasks, rewards, binders and the tutorial.
#pragma once

namespace holdout {

void RegisterTaskTypes();

}  // namespace holdout
