// Keeps an inventory's counts in the preferences store as a JSON object (id -> count, zero
// counts included, in the inventory's order) and restores them when the scene starts. The
// player's version also hands a first-time player the starting amounts.
#pragma once

#include <string>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class Inventory;

class InventoryStoringManager : public Component {
public:
    static constexpr int kExecutionRank = -3000;

    std::string inventoryPrefsKey;
    bool saveOnInventoryChanges = true;

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Adds every stored count to the inventory; a missing key leaves it as it is. A damaged text is read
    /// item by item (a negative count as 0), kept under "<key>.damaged" and reported; the store's value is
    /// only rewritten by the next save, from what was read.
    virtual void LoadValue();
    virtual void SaveValue();

    static void Describe(Schema<InventoryStoringManager>& s);

protected:
    Inventory* m_inventory = nullptr;

private:
    /// Stores `text` under a free "<key>.damaged[-n]" key; that key, or empty if it could not be kept.
    std::string KeepDamagedText(const std::string& text) const;
    void SaveValueOnInventoryChanges(const std::string&, int, int, Node*) { SaveValue(); }
};

class PlayerInventoryStoringManager : public InventoryStoringManager {
public:
    void OnCreate() override;
    static void Describe(Schema<PlayerInventoryStoringManager>& s) { s.Base<InventoryStoringManager>(); }
};

}  // namespace holdout
