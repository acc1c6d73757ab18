// The player's gun selector: it hears of attackables from the player's attackable detector.
#pragma once

#include "combat/GunSelector.h"
#include "platform/scene/Ref.h"

namespace holdout {

class AttackableDetector;

class PlayerGunSelector : public GunSelector {
public:
    /// Authored.
    Ref<AttackableDetector> attackableDetector;

    void OnStart() override;
    void OnDestroy() override;

    static void Describe(Schema<PlayerGunSelector>& s);
};

}  // namespace holdout
