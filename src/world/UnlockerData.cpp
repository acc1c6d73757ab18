/*
 * Keeps an unlocker's progress in Prefs and reads its authored record. The fields hold what was
 * authored; the shown flag, the provided item amounts and the paid cash are looked up in Prefs at
 * each call, so there is no cached copy to keep in step. The names they are stored under are built
 * from prefsKey. IsUnlocked is worked out from the stored amounts and is not saved as a flag of
 * its own.
 */
#include "world/UnlockerData.h"

#include "core/LevelNumber.h"
#include "core/Prefs.h"

namespace holdout {

bool UnlockerData::IsLockerShowed() const {
    // With nothing stored yet a free object reads as not shown, which is how
    // Unlocker_Base::CheckForActivation recognises its first check.
    return Prefs::GetBool(prefsKey, isObjectLockedByDefault);
}

void UnlockerData::SetIsLockerShowed(bool value) const {
    Prefs::SetBool(prefsKey, value);
}

void UnlockerData::Describe(Schema<UnlockerData>& s) {
    s.Custom("prefsKey",
             [](UnlockerData& d, const Json& value, LoadContext& ctx, const std::string& path) {
                 FieldCodec<std::string>::Read(d.prefsKey, value, ctx, path);
                 // Every stored key of the unlocker is made from it; two unlockers sharing "" would share
                 // progress.
                 if (d.prefsKey.empty()) ctx.Error(path, "an unlocker needs a non-empty prefsKey");
             })
        .Field("isObjectLockedByDefault", &UnlockerData::isObjectLockedByDefault)
        .Field("showUnlocker", &UnlockerData::showUnlocker)
        .Field("preview", &UnlockerData::preview)
        .Field("showIconPreviwe", &UnlockerData::showIconPreviwe)
        .Field("showUnlockSign", &UnlockerData::showUnlockSign)
        .Field("unlockLevel", &UnlockerData::unlockLevel)
        .Field("rateCurve", &UnlockerData::rateCurve);
}

int PlatformUnlockResource::GetProvidedAmount(const std::string& unlockerKey) const {
    // The same item in two unlockers is counted separately: "gate" and "wood" give "gatewood". Two
    // entries of one item within a single unlocker would share one stored amount.
    key = unlockerKey + (item ? item->ItemName() : std::string());
    return Prefs::GetInt(Prefs::Key("PA", key), 0);
}

void PlatformUnlockResource::SetProvidedAmount(const std::string& unlockerKey, int provided) const {
    // The key must be composed exactly as in GetProvidedAmount, or the amount would not be found
    // again. The value stored is the new total, not the latest payment.
    key = unlockerKey + (item ? item->ItemName() : std::string());
    Prefs::SetInt(Prefs::Key("PA", key), provided);
}

void PlatformUnlockResource::Describe(Schema<PlatformUnlockResource>& s) {
    s.Custom("item",
             [](PlatformUnlockResource& r, const Json& value, LoadContext& ctx, const std::string& path) {
                 FieldCodec<ScriptableInventoryItem*>::Read(r.item, value, ctx, path);
                 if (!r.item) ctx.Error(path, "a price needs an item type");
             })
        .Custom("amount",
                [](PlatformUnlockResource& r, const Json& value, LoadContext& ctx, const std::string& path) {
                    FieldCodec<int>::Read(r.amount, value, ctx, path);
                    // An amount of 0 would count as provided from the start, since IsProvided
                    // would compare 0 >= 0.
                    if (r.amount <= 0) ctx.Error(path, "a price amount must be positive");
                });
}

bool UnlockerData_Platform::IsUnlocked() const {
    // The level comes before the free flag, so even a free or fully paid platform stays locked
    // below unlockLevel: at level 4 with unlockLevel 5 this is false.
    if (LevelNumber::Value() < unlockLevel) return false;
    if (!isObjectLockedByDefault) return true;
    for (const PlatformUnlockResource& r : unlockResources)
        if (!r.IsProvided(prefsKey)) return false;
    return true;
}

int UnlockerData_Platform::AllCount() const {
    // Adds the full authored amounts whatever has been paid: prices of 10 and 5 give 15.
    int sum = 0;
    for (const PlatformUnlockResource& r : unlockResources) sum += r.amount;
    return sum;
}

void UnlockerData_Platform::Describe(Schema<UnlockerData_Platform>& s) {
    s.Base<UnlockerData>()
        .Field("graphicShowLevelOffset", &UnlockerData_Platform::graphicShowLevelOffset)
        .Custom("unlockResources", [](UnlockerData_Platform& d, const Json& value, LoadContext& ctx,
                                      const std::string& path) {
            FieldCodec<std::vector<PlatformUnlockResource>>::Read(d.unlockResources, value, ctx, path);
            if (value.is_array() && d.unlockResources.empty())
                ctx.Error(path, "a platform's price lists no items");
        });
}

int UnlockerData_Standard::PaidPrice() const {
    return Prefs::GetInt(Prefs::Key("PaidPrice", prefsKey), 0);
}

void UnlockerData_Standard::SetPaidPrice(int paid) const {
    Prefs::SetInt(Prefs::Key("PaidPrice", prefsKey), paid);
}

bool UnlockerData_Standard::IsUnlocked() const {
    // A price of 0 is met with nothing stored, since 0 >= 0.
    return PaidPrice() >= unlockPrice || !isObjectLockedByDefault;
}

void UnlockerData_Standard::Describe(Schema<UnlockerData_Standard>& s) {
    s.Base<UnlockerData>().Custom("unlockPrice", [](UnlockerData_Standard& d, const Json& value,
                                                    LoadContext& ctx, const std::string& path) {
        FieldCodec<int>::Read(d.unlockPrice, value, ctx, path);
        // Zero is accepted here, unlike a platform's item amount, and makes the area unlocked at
        // once.
        if (d.unlockPrice < 0) ctx.Error(path, "an unlock price cannot be negative");
    });
}

}  // namespace holdout
