/*
 * Reads a demand from authored data, reporting a missing item or a negative amount against its
 * path, and keeps the provided amount in Prefs under one key per owner and item.
 */
#include "economy/DemandInfo.h"

#include "core/Prefs.h"

namespace holdout {

void DemandInfo::Describe(Schema<DemandInfo>& s) {
    s.Custom("item",
             [](DemandInfo& d, const Json& value, LoadContext& ctx, const std::string& path) {
                 FieldCodec<ScriptableInventoryItem*>::Read(d.item, value, ctx, path);
                 if (!d.item) ctx.Error(path, "a demand needs an item type");
             })
        .Custom("demandAmount",
                [](DemandInfo& d, const Json& value, LoadContext& ctx, const std::string& path) {
                    FieldCodec<int>::Read(d.demandAmount, value, ctx, path);
                    // Zero passes: with nothing stored the provided amount reads as 0, so
                    // IsProvided holds for such a demand from the start.
                    if (d.demandAmount < 0) ctx.Error(path, "a demanded amount cannot be negative");
                });
}

std::string SavableDemandInfo::ProvidedKey(const std::string& key) const {
    return Prefs::Key("PA", key, item ? item->ItemName() : std::string());
}

int SavableDemandInfo::GetProvidedAmount(const std::string& key) const {
    return Prefs::GetInt(ProvidedKey(key), 0);
}

void SavableDemandInfo::SetProvidedAmount(const std::string& key, int value) const {
    Prefs::SetInt(ProvidedKey(key), value);
}

}  // namespace holdout
