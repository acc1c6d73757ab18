// The player's death: the character falls, half of certain carried items burst out as pickups
// around it, and after a pause it is carried back to where it started the level and gets up. It
// returns to idle once it is both revived and up.
#pragma once

#include <vector>

#include "core/ParticlePool.h"
#include "core/RandomInRanges.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "player/PlayerState.h"

namespace holdout {

class PickupManager;
class PlayerInventory;
class ScriptableInventoryItem;

class PlayerState_Die : public PlayerState {
public:
    // ---- authored ----
    /// The effect when the character is put back at its start point.
    TemplateRef<ParticlePool> popParticle;
    Ref<Node> deathPlace;
    /// The player's pickup collector: it stops collecting while the player is down.
    Ref<PickupManager> pickupManager;
    Ref<holdout::PlayerInventory> playerInventory;
    /// Scatter radius of the dropped pickups.
    RandomInRanges looseItemsRange;
    /// The items of which half is dropped, in this order.
    std::vector<ScriptableInventoryItem*> onDeathLooseItem;

    // ---- run time ----
    /// Where the character stood before its first frame: where it is put back.
    Vec3 spawnPos{0.f};
    bool hasRecovered = false;
    WaitForSeconds waitForSeconds;

    /// Drops half of each listed item as pickups around the character (see the .cpp).
    void LooseItems();

    void OnStart() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static void Describe(Schema<PlayerState_Die>& s);

private:
    void StartRecovery();
    Routine Recover();
    void GetUp();
    void Recovered();
};

}  // namespace holdout
