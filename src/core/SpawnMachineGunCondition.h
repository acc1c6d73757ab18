// Whether the machine gun may be offered to the player.
#pragma once

#include "core/GameResource.h"

namespace holdout {

class SpawnMachineGunCondition : public SimpleGameResource<SpawnMachineGunCondition, bool> {
public:
    std::string PrefsKey() const override { return "CanSpawnMachineGun"; }
    bool LoadValue() override;
    void SaveValue() override;

    static void Describe(Schema<SpawnMachineGunCondition>& s) { s.Base<GameResource<bool>>(); }
};

}  // namespace holdout
