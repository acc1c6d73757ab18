// The authored record of an unlocker: its persisted identity, when it shows and takes payment, how
// fast it takes it, and its price — a list of item amounts (platform kinds) or an amount of cash
// (the standard kind). Partial payments persist, so a price can be paid over several visits.
#pragma once

#include <string>
#include <vector>

#include "inventory/ScriptableInventoryItem.h"
#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"

namespace holdout {

class UnlockerData {
public:
    virtual ~UnlockerData() = default;

    /// Identity of the unlocker in every persisted key; never empty once loaded.
    std::string prefsKey;
    /// False makes the object free: it unlocks without payment.
    bool isObjectLockedByDefault = true;
    /// Show the unlock area even below the unlock level.
    bool showUnlocker = false;
    /// While locked, show the unlocked object as a preview.
    bool preview = false;
    /// While locked, show the icon preview.
    bool showIconPreviwe = false;
    /// Allow the lock sign below the unlock level.
    bool showUnlockSign = true;
    /// The level from which the unlocker takes payment.
    int unlockLevel = 0;
    /// Seconds between payment steps, by seconds stood still.
    AnimationCurve rateCurve = AnimationCurve::Constant(0.f, 1.f, 0.1f);

    const std::string& PrefsKey() const { return prefsKey; }
    /// Stored under the prefs key itself; defaults to isObjectLockedByDefault; never set back to false.
    bool IsLockerShowed() const;
    void SetIsLockerShowed(bool value) const;
    virtual bool IsUnlocked() const = 0;

    static void Describe(Schema<UnlockerData>& s);
};

/// One item of a platform's price; its provided amount is stored under "PA" + unlocker key + item id.
class PlatformUnlockResource {
public:
    /// Never null once loaded.
    ScriptableInventoryItem* item = nullptr;
    /// Positive once loaded.
    int amount = 0;
    /// Composed at use: unlocker key + item id.
    mutable std::string key;

    int GetProvidedAmount(const std::string& unlockerKey) const;
    void SetProvidedAmount(const std::string& unlockerKey, int provided) const;
    /// At or above the amount (a price authored lower after the fact) counts as provided.
    bool IsProvided(const std::string& unlockerKey) const { return GetProvidedAmount(unlockerKey) >= amount; }

    static void Describe(Schema<PlatformUnlockResource>& s);
};

class UnlockerData_Platform : public UnlockerData {
public:
    /// The area's visuals and lock sign appear this many levels before unlockLevel.
    int graphicShowLevelOffset = 0;
    /// The price, in list order; never empty once loaded.
    std::vector<PlatformUnlockResource> unlockResources;

    /// The level is at least unlockLevel and every resource is provided (or the object is free).
    bool IsUnlocked() const override;
    /// The sum of every resource's amount.
    int AllCount() const;

    static void Describe(Schema<UnlockerData_Platform>& s);
};

class UnlockerData_Standard : public UnlockerData {
public:
    /// Cash; never negative once loaded.
    int unlockPrice = 0;

    /// Stored under "PaidPrice" + prefs key; 0 when absent.
    int PaidPrice() const;
    void SetPaidPrice(int paid) const;
    int RemainingPrice() const { return unlockPrice - PaidPrice(); }
    /// The whole price is paid (a stored amount above it counts), or the object is free (no level condition).
    bool IsUnlocked() const override;

    static void Describe(Schema<UnlockerData_Standard>& s);
};

}  // namespace holdout
