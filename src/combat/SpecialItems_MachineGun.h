// The machine gun lying on the map: placed only while the stored flag allows it. The player
// collecting it is armed with the machine gun from then on, and the flag is cleared (saved at
// once), so it is never placed again.
#pragma once

#include "combat/SpecialItem.h"

namespace holdout {

class SpecialItems_MachineGun : public SpecialItem {
public:
    /// The stored "CanSpawnMachineGun" flag.
    bool CanSpawn() const override;
    void SetCanSpawn(bool value) override;
    /// Only a character that holds guns takes it.
    bool AcceptsCollector(Node* collector) const override;
    /// Hands the machine gun to the collector's gun selector and clears the flag.
    void OnGetItem() override;

    static void Describe(Schema<SpecialItems_MachineGun>& s) { s.Base<SpecialItem>(); }
};

}  // namespace holdout
