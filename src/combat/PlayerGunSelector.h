// The player's gun selector: it hears of attackables from the player's attackable detector. Once
// the player has collected the machine gun from the map (the stored flag that offers it is
// cleared then), the machine gun is the only gun it picks, in this game and every later one.
#pragma once

#include "combat/GunSelector.h"
#include "platform/scene/Ref.h"

namespace holdout {

class AttackableDetector;

class PlayerGunSelector : public GunSelector {
public:
    /// Authored.
    Ref<AttackableDetector> attackableDetector;
    /// Authored: the gun the machine-gun item on the map hands over.
    TemplateRef<Gun> machineGun;

    /// Whether the machine gun has been collected (the flag that offers it is cleared).
    bool HasMachineGun() const;
    /// Arms the player with the machine gun from now on; a pick is made at once when targets
    /// are in view, so the held gun changes without waiting for the next detection.
    void TakeMachineGun();

    void OnStart() override;

    static void Describe(Schema<PlayerGunSelector>& s);
};

}  // namespace holdout
