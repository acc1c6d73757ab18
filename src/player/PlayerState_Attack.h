// The player's shooting state: while attackables are in range the character holds the gun the
// selector names and aims at the first of them; the gun fires on its own timer, and before every
// volley the aiming animation restarts at its phase, on the upper layer while walking and on the
// base layer while standing.
#pragma once

#include <vector>

#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Ref.h"
#include "player/PlayerState.h"

namespace holdout {

class Gun;
class GunSelector;
class IAttackable;
class Node;

class PlayerState_Attack : public PlayerState {
public:
    // ---- authored ----
    /// Written to the aiming animation's speed parameters.
    float attackSpeed = 1.f;
    /// Not read: the gun deals the damage.
    int attackDamage = 0;
    /// Handed to the gun: the layers whose colliders count as a hit.
    LayerMask targetLayer;
    /// The hand node that holds the gun.
    Ref<Node> gunSpawnPlace;
    Ref<GunSelector> gunSelector;

    /// The node of the first attackable in range.
    Ref<Node> target;
    /// Whether attackables were in range at the last change.
    bool hasAttacbles = false;

    void OnMoveStateChanged(bool isMoving);
    /// Before every volley: the aiming animation restarts at its current phase.
    void BeforeGunShot();
    void OnAttackableChanged(const std::vector<Ref<IAttackable>>& list);
    void OnGunSelected(TemplateRef<Gun> gun);
    void HandleAttackingAnim(bool isMoving, bool start);
    /// Holds an instance of `tmpl` and starts it (none: holds nothing); the same Id keeps the held gun.
    void SpawnGun(const TemplateRef<Gun>& tmpl);
    /// Returns the held gun to its pool, which ends its firing.
    void DisableGun();

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static void Describe(Schema<PlayerState_Attack>& s);

private:
    TemplateRef<Gun> SelectedGun() const;
};

}  // namespace holdout
