// A converter of one item type into another over time: visitors supply material at its fill
// station, it consumes the stock in bundles of tradeCount items and makes one product per bundle
// after a processing time, and visitors take the waiting products at its product station.
#pragma once

#include "inventory/IInventory.h"
#include "inventory/ScriptableInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Animator;

class Factory : public Component {
public:
    /// What a factory takes and gives.
    struct ItemsInfo {
        /// The material taken.
        ScriptableInventoryItem* tradableItem = nullptr;
        /// Items per supply step and per product.
        int tradeCount = 1;
        /// The product given.
        ScriptableInventoryItem* returningItem = nullptr;
        /// Items given per product.
        int returnCount = 1;

        ScriptableInventoryItem* Tradeabletem() const { return tradableItem; }
        int TradeCount() const { return tradeCount; }
        ScriptableInventoryItem* RewardItem() const { return returningItem; }
        int ReturnCount() const { return returnCount; }

        static void Describe(Schema<ItemsInfo>& s);
    };

    /// Identity of the factory in stored keys and events.
    int factoryNumber = 1;
    /// Stands for the player's inventory; products are added there.
    ScriptableInventory* playerInventory = nullptr;
    ItemsInfo tradeInfo;
    /// Optional; gets the bool "IsWorking".
    Ref<Animator> factoryAnimationController;
    /// No behaviour.
    int defaultMaterialCount = 0;
    /// Stock limit, in items.
    int maxCapacity = 20;
    /// Seconds per product once the fast start is over.
    float proccessTime = 5.f;
    /// Supply multiplier by the number of supply steps in the current visit.
    AnimationCurve tradeCountMultiplierCurve = AnimationCurve::Constant(0.f, 1.f, 1.f);
    /// Origin node of the products added to the player.
    Ref<Node> productSplashPoint;

    /// Material in stock, in items.
    int itemsCount = 0;
    /// Supply steps since the last purchase-done.
    int tradeCount = 0;
    /// Products waiting to be taken.
    int proccessedCount = 0;
    bool isAboutToProccess = false;
    bool isProccessing = false;

    /// (new itemsCount, isDefault).
    Action<int, bool> MaterialsUpdatedEvent;
    /// The new number of waiting products.
    Action<int> ProductUpdatedEvent;
    /// A product started; carries its duration in seconds.
    Action<float> ProccessStartEvent;
    /// The machine stopped.
    Action<> ProccessEndEvent;

    int FastProducingCountAtStart = 4;
    /// Products started in this run of the game; -1 before the first.
    int ProducedCount = -1;

    int FactoryNumber() const { return factoryNumber; }
    const ItemsInfo& TradeInfo() const { return tradeInfo; }
    int MaxCapacity() const { return maxCapacity; }
    int ItemsCount() const { return itemsCount; }
    bool IsProccessing() const { return isProccessing; }
    bool IsFull() const { return itemsCount >= maxCapacity; }
    /// The last visitor that supplied material; null once it is gone.
    IInventory* SupplierInventory() const { return supplier_.Get() ? supplierInventory_ : nullptr; }
    /// The last visitor that took a product; null once it is gone.
    IInventory* BuyerInventory() const { return buyer_.Get() ? buyerInventory_ : nullptr; }
    /// Seconds of the product in progress.
    float ProccessTime() const { return proccessTimeCurrent_; }

    virtual bool IsStartedForFirstTime() const = 0;
    virtual void SetIsStartedForFirstTime(bool value) = 0;
    /// One supply step; true if material was taken.
    virtual bool SupplyMaterial(IInventory* supplier, bool isPlayer);
    virtual void AddMaterial(IInventory* supplier, float multiplier, int amount, bool isPlayer);
    virtual void Proccess();
    /// One take step; true if a product was handed over. The product reaches the player only
    /// when its flight lands (OnMaterialAddedToBuyer).
    virtual bool GetProccessedStuff(IInventory* buyer);
    /// Credits one product's items to the player.
    virtual void OnMaterialAddedToBuyer();
    virtual void OnProccessStarts() {}
    virtual void OnProccessStops() {}
    virtual void AddDefaultMaterials() = 0;

    /// Ends a visit's supply run (the multiplier starts over).
    void OnPurchaseDone() { tradeCount = 0; }
    void AddMaterialToStorage(int count, bool isDefault);
    /// The duration of the next product: 2 s during the fast start, proccessTime after it.
    float GetProsseccTime();
    void OnProccessed();

    static void Describe(Schema<Factory>& s);

private:
    static Ref<Object> LifeOf(IInventory* inventory);

    IInventory* supplierInventory_ = nullptr;
    Ref<Object> supplier_;
    IInventory* buyerInventory_ = nullptr;
    Ref<Object> buyer_;
    float proccessTimeCurrent_ = 0.f;
};

}  // namespace holdout
