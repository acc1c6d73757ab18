// A resource demander: states what it wants as a list of demands and, one collect step at a time,
// takes one item of a demand from a seller and flies it to its own target point. The pace curve is
// read at the number of steps in the current visit. Shelters and worker storages derive from it.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "economy/DemandInfo.h"
#include "inventory/IInventory.h"
#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SplashData3D;

template <class InventoryType = void, class DemandType = void>
class ResourceDemander;

/// What every demander shares, whatever its seller and demand types.
template <>
class ResourceDemander<void, void> : public Component {
public:
    /// Multiplier by number of collect steps in the current visit.
    AnimationCurve purchaseCountMultiplierCurve = AnimationCurve::Constant(0.f, 1.f, 1.f);
    Ref<SplashData3D> purchasePositionSplashData;
    Ref<SplashData3D> purchaseRotationSplashData;
    Ref<SplashData3D> purchaseScaleSplashData;
    /// Where collected items fly to.
    Ref<Node> resourceTargetPoint;
    /// Collect steps since the last purchase-done.
    int collectCount = 0;
    /// Items taken by the last collect step.
    int currentCollectResourceCount = 0;
    /// Raised by every collect step with the item type's id and the amount taken (maybe 0).
    Action<std::string, int> CollectEvent;
    /// Raised by demanders whose demand changes in levels when the demands in force are
    /// (re)announced: (the level's key, its demands, whether this is the scene's start).
    Action<std::string, const std::vector<SavableDemandInfo>*, bool> SetDemandEvent;

    int PurchaseCount() const { return collectCount; }
    /// Called by stations when their last visitor is gone.
    void OnPurchaseDone() { collectCount = 0; }

    static void Describe(Schema<ResourceDemander>& s);

protected:
    /// Takes round(demandAmount x multiplier) clamped to [0, amount] of the item (halves to even).
    void TakeResources(IInventory* seller, const DemandInfo& demand, float multiplier, int amount,
                       bool isPlayer);
    /// A pooled graphic of the demand's item flies from the seller's node to the target point.
    void FlyCollected(IInventory* seller, const DemandInfo& demand);
    /// A pooled graphic of `item` flies from `from` to `to` with the purchase splash settings.
    void FlyItem(ScriptableInventoryItem* item, Node* from, Node* to);
};

template <class InventoryType, class DemandType>
class ResourceDemander : public ResourceDemander<void, void> {
public:
    /// The demands now wanted.
    virtual const std::vector<DemandType>& CurrentDemandInfo() const = 0;
    /// The list form; a demander that is asked through it must override it.
    virtual bool CollectItems(InventoryType* seller, const std::vector<DemandType>& demands) {
        (void)seller;
        (void)demands;
        static_assert(std::is_base_of_v<IInventory, InventoryType>, "sellers are inventories");
        // Asking through the list form without an override is a programming error; take nothing.
        return false;
    }
    /// One collect step for one demand; false (and nothing changes) when the seller has none.
    virtual bool CollectItems(InventoryType* seller, const DemandType& demand) {
        const float multiplier = purchaseCountMultiplierCurve.Evaluate(static_cast<float>(collectCount));
        int held = 0;
        if (!seller || !demand.item || !seller->HasItem(demand.item, held)) return false;
        GetResources(seller, demand, multiplier, 1, seller->IsPlayer());
        SendSplash(seller, demand);
        ++collectCount;
        return true;
    }
    virtual void GetResources(InventoryType* seller, const DemandType& demand, float multiplier, int amount,
                              bool isPlayer) {
        TakeResources(seller, demand, multiplier, amount, isPlayer);
    }
    virtual void SendSplash(InventoryType* seller, const DemandType& demand) { FlyCollected(seller, demand); }

    static void Describe(Schema<ResourceDemander>& s) { s.template Base<ResourceDemander<void, void>>(); }
};

}  // namespace holdout
