/*
 * Announces the inventory types to the shared TypeRegistry in a single call. Data types go through
 * RegisterAsset and types that sit on scene nodes through RegisterComponent.
 */
#include "inventory/RegisterInventoryTypes.h"

#include "inventory/InventoryItemProvider.h"
#include "inventory/InventoryItemTypes.h"
#include "inventory/InventoryStoringManager.h"
#include "inventory/PlayerInventory.h"
#include "inventory/ScriptableInventory.h"
#include "inventory/StackLayout.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterInventoryTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    // Only the concrete item types are listed. InventoryItem_Damagable is an abstract template and
    // cannot be instantiated; its tree and rock subclasses are registered instead.
    r.RegisterAsset<InventoryItem_Wood>();
    r.RegisterAsset<InventoryItem_WoodPlank>();
    r.RegisterAsset<InventoryItem_Stone>();
    r.RegisterAsset<InventoryItems_ZombieMeat>();
    r.RegisterAsset<InventoryItem_Cash>();
    r.RegisterAsset<InventoryItem_NormalTree>();
    r.RegisterAsset<InventoryItem_Rock>();
    r.RegisterAsset<InventoryItemProvider>();
    r.RegisterAsset<ScriptableInventory>();
    r.RegisterComponent<Inventory>();
    // Derived components are registered in their own right, beside the Inventory base they extend.
    r.RegisterComponent<PlayerInventory>();
    r.RegisterComponent<WorkerInventory>();
    r.RegisterComponent<ScriptableInventoryConnector>();
    r.RegisterComponent<InventoryStoringManager>();
    r.RegisterComponent<PlayerInventoryStoringManager>();
    r.RegisterComponent<StackLayoutHandler>();
}

}  // namespace holdout
