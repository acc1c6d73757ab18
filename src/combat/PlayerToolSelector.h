// The player's tool selector: follows the reports of the character's damageable detector.
#pragma once

#include "combat/ToolSelector.h"
#include "platform/scene/Ref.h"

namespace holdout {

class DamagableDetector;

class PlayerToolSelector : public ToolSelector {
public:
    /// Authored.
    Ref<DamagableDetector> damagableDetector;

    void OnStart() override;

    static void Describe(Schema<PlayerToolSelector>& s);
};

}  // namespace holdout
