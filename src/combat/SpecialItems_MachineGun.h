// The machine gun lying on the map: placed only while the stored flag allows it.
#pragma once

#include "combat/SpecialItem.h"

namespace holdout {

class SpecialItems_MachineGun : public SpecialItem {
public:
    /// The stored "CanSpawnMachineGun" flag.
    bool CanSpawn() const override;
    void SetCanSpawn(bool value) override;

    static void Describe(Schema<SpecialItems_MachineGun>& s) { s.Base<SpecialItem>(); }
};

}  // namespace holdout
