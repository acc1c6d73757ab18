// What a demander asks for: an item type and an amount. The savable kind also remembers, per
// owner key, how much of it has been provided so far ("PA" + key + item id in the store).
#pragma once

#include <string>

#include "inventory/ScriptableInventoryItem.h"
#include "platform/authoring/Schema.h"

namespace holdout {

class DemandInfo {
public:
    virtual ~DemandInfo() = default;

    /// Authored; never null once loaded (a demand without an item fails to load).
    ScriptableInventoryItem* item = nullptr;
    /// Authored; never negative.
    int demandAmount = 0;

    ScriptableInventoryItem* Item() const { return item; }
    int DemandAmount() const { return demandAmount; }

    static void Describe(Schema<DemandInfo>& s);
};

class SavableDemandInfo : public DemandInfo {
public:
    /// The stored provided amount under "PA" + key + item id; 0 when absent.
    int GetProvidedAmount(const std::string& key) const;
    void SetProvidedAmount(const std::string& key, int value) const;
    bool IsProvided(const std::string& key) const { return GetProvidedAmount(key) >= demandAmount; }
    /// "PA" + key + item id.
    std::string ProvidedKey(const std::string& key) const;

    static void Describe(Schema<SavableDemandInfo>& s) { s.Base<DemandInfo>(); }
};

}  // namespace holdout
