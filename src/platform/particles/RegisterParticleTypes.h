// Makes the particle system's type known to authored data.
#pragma once

namespace holdout {

void RegisterParticleTypes();

}  // namespace holdout
