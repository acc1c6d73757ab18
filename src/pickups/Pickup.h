// A small 3D item spawned when something yields items: scattered on the ground by a short
// flight (the pick splash), then flown into the inventory that collects it (the absorb splash).
// Pickups are pooled: taken with Get(true), back in the pool when their node is deactivated.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/PooledComponent.h"
#include "platform/anim/Animation.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Delegate.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class IInventory;
class ISplashLerper;
class ISplashObject;
class PickupGraphics;
class SplashData3D;
class SplashObject3D;

class Pickup : public PooledComponent {
public:
    /// Plays "Pickup_Deactivate", which is expected to end with the node deactivated.
    Ref<Animation> myAnimation;
    /// The visible child; activated on Initial.
    Ref<PickupGraphics> graphics;
    /// The template `graphics` is an instance of: stacks and flights of this item take their
    /// pooled graphics from it (PickupGraphics::CreateFor).
    TemplateRef<PickupGraphics> graphicsTemplate;
    Ref<SplashData3D> splashPosData;
    Ref<SplashData3D> splashRotData;
    Ref<SplashData3D> absorbSplashPosData;
    Ref<SplashData3D> absorbSplashRotData;
    Ref<SplashData3D> absorbSplashScaleData;
    /// Set once collected; guards double collection.
    bool hasPickedUp = false;
    /// The carrier now flying this pickup's node, or null.
    Ref<SplashObject3D> splashObject;
    /// The running pick splash's indexes (position, rotation).
    std::vector<int> pickSplashIndexes;
    /// Whether the owner is the player.
    bool playerPicked = false;
    /// Scatter radius of the pick splash, world units.
    float radius = 0.f;
    /// Where the absorb splash starts: where the pick splash ended or the pickup became collectable.
    glm::vec3 splashPos{0.f};
    /// Set once the fade-out started; guards double deactivation.
    bool isDeactivating = false;
    /// One-shot completions of the absorb splash, cleared as they run (and when the pickup is
    /// disabled, so a pickup collected early never reports a late arrival).
    std::vector<Delegate<void(Pickup*)>> onAbsorbSplashDone;
    /// One-shot calls for a flight that never arrives: the pickup was put away mid-flight (back
    /// to its pool). Whoever counts the flight stops counting it; nothing is collected.
    std::vector<Delegate<void(Pickup*)>> onAbsorbSplashAbandoned;

    /// The inventory the pickup belongs to (the auto kind's absorb target); null once it is gone.
    IInventory* Inventory() const;
    /// That inventory's own node; null once it is gone.
    Node* InventoryTr() const { return inventoryTr.Get(); }

    virtual bool IsBeingAbsorbed() const { return _isBeingAbsorbed; }
    virtual void SetIsBeingAbsorbed(bool value) { _isBeingAbsorbed = value; }
    /// Gate for trigger absorption.
    virtual bool CanAbsorb() const { return canAbsorb_; }
    virtual void SetCanAbsorb(bool value) { canAbsorb_ = value; }

    void OnEnable() override;
    /// Clears the flags, stores the owner and radius, shows the graphic.
    virtual void Initial(IInventory* inventory, bool playerPicked, float radius);
    /// Fades out (once): plays "Pickup_Deactivate".
    virtual void Deactivate();
    /// Progress of the pick splash.
    virtual void OnPickSplash(float t);
    /// The pick splash landed: the node leaves its carrier where it is.
    virtual void OnPickSplashDone(ISplashLerper* lerper, ISplashObject* splashObject);
    /// Before the absorb splash: highlight off, the pick splash stopped.
    virtual void PreAbsorb();
    /// Collection (once): the node is deactivated, back to its pool.
    virtual void OnPickedUp(IInventory* targetInventory, Node* pickedTr, bool playerPicked);
    void OnDisable() override;

    /// Scatters the pickup from `startPos` to a point `radius` away, snapped onto the
    /// navigation mesh within 1 unit.
    void SendPickSplash(const glm::vec3& startPos);
    /// Flies the pickup from splashPos into `endNode` (followed as it moves) over `duration`
    /// seconds; `onDone(pickup)` runs once when it arrives, `onAbandoned(pickup)` instead when the
    /// pickup is put away before it arrives.
    void SendAbsorbSplash(Node* endNode, float duration, Delegate<void(Pickup*)> onDone,
                          Delegate<void(Pickup*)> onAbandoned = {});

    static void Describe(Schema<Pickup>& s);

protected:
    /// The landing point of a pick splash from `startPos`.
    glm::vec3 GetTarget(const glm::vec3& startPos) const;
    void OnAbsorbSplashDone(ISplashLerper* lerper, ISplashObject* splashObject);
    /// The carrier flying this pickup right now (its graphic is this node), or null.
    SplashObject3D* AttachedSplashObject() const;

    Ref<Node> inventoryTr;
    Ref<IInventory> inventory_;
    bool _isBeingAbsorbed = false;
    bool canAbsorb_ = true;
};

}  // namespace holdout
