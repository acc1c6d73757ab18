// A converter of one item type into another over time: visitors supply material at its fill
// station, it consumes the stock in bundles of tradeCount items and makes one product per bundle
// after a processing time, and visitors take the waiting products at its product station.
#pragma once

#include <string>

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
    IInventory* SupplierInventory() const { return supplier_.Get(); }
    /// The last visitor that took a product; null once it is gone.
    IInventory* BuyerInventory() const { return buyer_.Get(); }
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

    /// What the factory keeps across a restart, under "FactoryStock" and "FactoryProducts" + its
    /// number: the material handed over and not yet made into products (the bundle in the machine
    /// included) and the products not yet landed in a buyer's inventory (on the pile or flying).
    int KeptStock() const { return itemsCount + inMachine_ + keptStock_; }
    int KeptProducts() const { return proccessedCount + productsFlying_ + keptProducts_; }
    static std::string StockKey(int factoryNumber);
    static std::string ProductsKey(int factoryNumber);
    /// Material and products as kept in the store (0 when nothing is kept).
    static int StoredStock(int factoryNumber);
    static int StoredProducts(int factoryNumber);

    /// What the factory made while the game was closed for `seconds`: whole bundles of the kept
    /// stock turned into kept products at proccessTime each, as far as the stock goes; the number of
    /// products made. Meant for the start, before the factory's first frame.
    int MakeWhileAway(double seconds);

    /// Reads what was kept; the factory shows it and goes on working with it in its first frame.
    void OnCreate() override;

    static void Describe(Schema<Factory>& s);

private:
    /// The kept stock and products back on the factory: the pile fills one product at a time and
    /// the machine starts on the stock.
    void ShowKept();
    /// Writes the kept amounts when they differ from what is stored.
    void SaveKept();

    Ref<IInventory> supplier_;
    Ref<IInventory> buyer_;
    float proccessTimeCurrent_ = 0.f;
    /// Items of the bundle in the machine.
    int inMachine_ = 0;
    /// Products taken from the pile whose flight to the buyer has not landed.
    int productsFlying_ = 0;
    /// Read at creation, put on the factory in its first frame (kept all along).
    int keptStock_ = 0;
    int keptProducts_ = 0;
    bool keptRead_ = false;
    int savedStock_ = 0;
    int savedProducts_ = 0;
};

}  // namespace holdout
