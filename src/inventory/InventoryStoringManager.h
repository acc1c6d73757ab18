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
    /// The key the counts were kept under before (empty: none). Read once, when inventoryPrefsKey is
    /// absent: its text is copied over and read from there on.
    std::string oldPrefsKey;

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Adds every stored count to the inventory without saving (the stored text is the truth); a missing
    /// key leaves it as it is. A damaged text is read item by item (a negative count as 0), kept under
    /// "<key>.damaged" and reported; the store's value is only rewritten by the next save, from what was
    /// read.
    virtual void LoadValue();
    virtual void SaveValue();

    static void Describe(Schema<InventoryStoringManager>& s);

protected:
    /// While one lives, changes of the inventory are not saved (a restore in progress).
    class Restoring {
    public:
        explicit Restoring(InventoryStoringManager& owner) : owner_(owner) { ++owner_.restoring_; }
        ~Restoring() { --owner_.restoring_; }
        Restoring(const Restoring&) = delete;
        Restoring& operator=(const Restoring&) = delete;

    private:
        InventoryStoringManager& owner_;
    };

    Inventory* m_inventory = nullptr;

private:
    /// Stores `text` under a free "<key>.damaged[-n]" key; that key, or empty if it could not be kept.
    std::string KeepDamagedText(const std::string& text) const;
    void SaveValueOnInventoryChanges(const std::string&, int, int, Node*) {
        if (restoring_ == 0) SaveValue();
    }

    int restoring_ = 0;
};

class PlayerInventoryStoringManager : public InventoryStoringManager {
public:
    void OnCreate() override;
    static void Describe(Schema<PlayerInventoryStoringManager>& s) { s.Base<InventoryStoringManager>(); }
};

}  // namespace holdout
