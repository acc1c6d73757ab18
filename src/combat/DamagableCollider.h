// Switches a target's colliders off at zero hit points and on again at revival, so a felled node
// drops out of every field of view at the next scan and comes back after it revives.
#pragma once

#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Collider;
class Damagable;
class IDamagable;
class IInventory;

class DamagableCollider : public Component {
public:
    // ---- authored ----
    Ref<Damagable> damagable;
    std::vector<Ref<Collider>> myColliders;

    void OnStart() override;

    static void Describe(Schema<DamagableCollider>& s);

private:
    void OnZeroHP(IDamagable* target, IInventory* inventory);
    void OnRevive(IDamagable* target);
    void SetCollidersEnabled(bool enabled);
};

}  // namespace holdout
