#include "inventory/InventoryStoringManager.h"

#include <nlohmann/json.hpp>

#include "inventory/StoredInventory.h"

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
    if (!m_inventory) return;
    if (!Prefs::HasKey(inventoryPrefsKey)) {
        // A save from before the key was renamed: its text moves over once, as it stands (the old key
        // stays, as every key does).
        if (oldPrefsKey.empty() || !Prefs::HasKey(oldPrefsKey)) return;
        Prefs::SetString(inventoryPrefsKey, Prefs::GetString(oldPrefsKey));
    }
    const std::string text = Prefs::GetString(inventoryPrefsKey);
    const StoredInventory stored = StoredInventory::Read(text);
    {
        // The stored text already holds every count: saving after each re-added item would write a map
        // missing the items still to come, and a crash then would lose them for good.
        Restoring quiet(*this);
        for (const auto& [name, count] : stored.counts) m_inventory->Add(name, count);
    }
    if (!stored.Damaged()) return;
    // The next save writes what could be read; the text as it was found is kept beside it first.
    const std::string aside = KeepDamagedText(text);
    std::string problems;
    for (const std::string& p : stored.problems) problems += (problems.empty() ? "" : "; ") + p;
    Log::Error("stored inventory '", inventoryPrefsKey, "' is damaged (", problems, "): read ",
               stored.counts.size(), " items of it",
               aside.empty() ? std::string(" (the damaged text could not be kept)")
                             : "; the damaged text is kept under '" + aside + "'");
}

std::string InventoryStoringManager::KeepDamagedText(const std::string& text) const {
    // Never over another damaged text: each one found stays.
    const std::string base = inventoryPrefsKey + ".damaged";
    // The names tried are the plain base, then base-2 up to base-100; if other texts hold them
    // all, the result is empty.
    for (int n = 1; n <= 100; ++n) {
        const std::string key = n == 1 ? base : base + "-" + std::to_string(n);
        if (Prefs::HasKey(key)) {
            // The same text found again reuses its key, so repeated loads of one damaged value do
            // not use up names.
            if (Prefs::GetString(key) == text) return key;
            continue;
        }
        // A set the store holds back (read-only, full disk) is still kept and written with the rest later.
        Prefs::SetString(key, text);
        return key;
    }
    return {};
}

void InventoryStoringManager::SaveValue() {
    if (!m_inventory) return;
    // ordered_json keeps the keys in inventory order, where plain nlohmann json would sort them by
    // name.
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
        .Field("saveOnInventoryChanges", &InventoryStoringManager::saveOnInventoryChanges)
        .Field("oldPrefsKey", &InventoryStoringManager::oldPrefsKey);
}

void PlayerInventoryStoringManager::OnCreate() {
    bool firstStart = !Prefs::HasKey(inventoryPrefsKey);
    InventoryStoringManager::OnCreate();
    if (!firstStart) return;
    auto* player = dynamic_cast<PlayerInventory*>(m_inventory);
    if (!player || !player->inventoryItemProvider) return;
    bool handed = false;
    {
        // The starting amounts are stored together once all are in.
        Restoring quiet(*this);
        for (auto* item : player->inventoryItemProvider->scriptableItems) {
            if (!item) continue;
            player->Inventory::Add(item->ItemName(), item->DefaultValue());
            handed = true;
        }
    }
    if (handed) SaveValue();
}

}  // namespace holdout
