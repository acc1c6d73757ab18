#include "inventory/InventoryStoringManager.h"

#include <nlohmann/json.hpp>

#include "core/Prefs.h"
#include "inventory/Inventory.h"
#include "inventory/PlayerInventory.h"
#include "platform/log/Log.h"

namespace holdout {

void InventoryStoringManager::OnCreate() {
    m_inventory = GetComponent<Inventory>();
    if (m_inventory && saveOnInventoryChanges) {
        ListenUntilDestroyed(m_inventory->ItemValueChangedEvent,
                             Delegate<void(const std::string&, int, int, Node*)>::Bind(
                                 this, &InventoryStoringManager::SaveValueOnInventoryChanges));
    }
    LoadValue();
}

void InventoryStoringManager::LoadValue() {
    if (!m_inventory || !Prefs::HasKey(inventoryPrefsKey)) return;
    std::string text = Prefs::GetString(inventoryPrefsKey);
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    // The game only ever writes an object of whole counts; anything else is a damaged value,
    // which is left in the store untouched and read as an empty inventory.
    if (!doc.is_object()) {
        Log::Error("stored inventory '", inventoryPrefsKey, "' is not a JSON object; starting empty");
        return;
    }
    for (auto& [name, value] : doc.items()) {
        if (!value.is_number_integer()) {
            Log::Error("stored inventory '", inventoryPrefsKey, "': count of '", name,
                       "' is not a whole number");
            continue;
        }
        m_inventory->Add(name, value.get<int>());
    }
}

void InventoryStoringManager::SaveValue() {
    if (!m_inventory) return;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [name, count] : m_inventory->InventoryItems()) doc[name] = count;
    Prefs::SetString(inventoryPrefsKey, doc.dump());
}

void InventoryStoringManager::OnApplicationPause(bool paused) {
    if (paused) SaveValue();
}

void InventoryStoringManager::OnApplicationQuit() {
    SaveValue();
}

void InventoryStoringManager::OnDestroy() {
    SaveValue();
}

void InventoryStoringManager::Describe(Schema<InventoryStoringManager>& s) {
    s.Field("inventoryPrefsKey", &InventoryStoringManager::inventoryPrefsKey)
        .Field("saveOnInventoryChanges", &InventoryStoringManager::saveOnInventoryChanges);
}

void PlayerInventoryStoringManager::OnCreate() {
    bool firstStart = !Prefs::HasKey(inventoryPrefsKey);
    InventoryStoringManager::OnCreate();
    if (!firstStart) return;
    auto* player = dynamic_cast<PlayerInventory*>(m_inventory);
    if (!player || !player->inventoryItemProvider) return;
    for (auto* item : player->inventoryItemProvider->scriptableItems)
        if (item) player->Inventory::Add(item->ItemName(), item->DefaultValue());
}

}  // namespace holdout
