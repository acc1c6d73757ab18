/*
 * Raises the stored world and level numbers to this scene's minimum: with startLevel 5, level 3
 * becomes 5 and 7 stays.
 */
#include "world/WorldEntrance.h"

#include "core/LevelNumber.h"
#include "core/WorldNumber.h"

namespace holdout {

void WorldEntrance::OnCreate() {
    if (WorldNumber::Value() < worldNumber) WorldNumber::SetValue(worldNumber);
    if (LevelNumber::Value() < startLevel) LevelNumber::SetValue(startLevel);
}

}  // namespace holdout
