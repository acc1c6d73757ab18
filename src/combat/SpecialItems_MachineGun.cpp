#include "combat/SpecialItems_MachineGun.h"

#include "combat/PlayerGunSelector.h"
#include "core/SpawnMachineGunCondition.h"
#include "platform/scene/Node.h"

namespace holdout {

bool SpecialItems_MachineGun::CanSpawn() const {
    return SpawnMachineGunCondition::Value();
}

void SpecialItems_MachineGun::SetCanSpawn(bool value) {
    SpawnMachineGunCondition::SetValue(value);
}

namespace {
PlayerGunSelector* SelectorOf(Node* collector) {
    return collector ? collector->GetComponentInChildren<PlayerGunSelector>() : nullptr;
}
}  // namespace

bool SpecialItems_MachineGun::AcceptsCollector(Node* collector) const {
    return SelectorOf(collector) != nullptr;
}

void SpecialItems_MachineGun::OnGetItem() {
    PlayerGunSelector* selector = SelectorOf(Collector());
    if (!selector) return;
    // Saved at once: the gun stays the player's, and no second one is ever placed.
    SetCanSpawn(false);
    selector->TakeMachineGun();
}

}  // namespace holdout
