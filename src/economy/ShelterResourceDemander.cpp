#include "economy/ShelterResourceDemander.h"

#include <algorithm>

#include "core/AfterLevelUpActionEvent.h"
#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "core/ShelterDemandProvidedEvent.h"

namespace holdout {

bool ShelterResourceDemander::LevelDemandInfo::IsLevelDemandProvided() const {
    // A stored amount above the demand (a table authored lower after the fact) counts as met, so
    // the shelter never sticks on a level it cannot take more of.
    return std::all_of(demands.begin(), demands.end(), [&](const SavableDemandInfo& d) {
        // Amounts are looked up by level key as well as item, so two levels asking for the same
        // item are counted apart.
        return d.GetProvidedAmount(key) >= d.demandAmount;
    });
}

void ShelterResourceDemander::LevelDemandInfo::Describe(Schema<LevelDemandInfo>& s) {
    s.Custom("key",
             [](LevelDemandInfo& l, const Json& value, LoadContext& ctx, const std::string& path) {
                 FieldCodec<std::string>::Read(l.key, value, ctx, path);
                 // Two levels under one key would share their provided amounts.
                 if (l.key.empty()) ctx.Error(path, "a shelter level needs a non-empty key");
             })
        .Field("circleRadious", &LevelDemandInfo::circleRadious)
        .Field("cameraViewProperties", &LevelDemandInfo::cameraViewProperties)
        .Field("demands", &LevelDemandInfo::demands);
}

std::string ShelterResourceDemander::DemandLevelKey() const {
    return Prefs::WorldKey(kDemandLevelKey, worldNumber);
}

int ShelterResourceDemander::DemandLevel() const {
    const int stored = Prefs::GetInt(DemandLevelKey(), 0);
    if (levelDemands.empty()) return 0;
    return std::clamp(stored, 0, static_cast<int>(levelDemands.size()) - 1);
}

const ShelterResourceDemander::LevelDemandInfo& ShelterResourceDemander::CurrentLevelDemandInfo() const {
    // Callers receive a reference, so the empty table is answered with a static level that has no
    // key and no demands.
    static const LevelDemandInfo kNone;
    if (levelDemands.empty()) return kNone;
    return levelDemands[static_cast<size_t>(
        std::clamp(current_, 0, static_cast<int>(levelDemands.size()) - 1))];
}

const std::vector<SavableDemandInfo>& ShelterResourceDemander::CurrentDemandInfo() const {
    return CurrentLevelDemandInfo().demands;
}

void ShelterResourceDemander::OnStart() {
    current_ = DemandLevel();
    // Stored amounts may already meet the level, for example after its demands were authored
    // lower, so the shelter can move on before anything is collected.
    CheckDemands();
    ComponentExtensions::Invoke(this,
                                Delegate<void()>::Bind(this, &ShelterResourceDemander::SetDemandAtStart));
}

void ShelterResourceDemander::SetDemandAtStart() {
    Announce(true);
    PublishCircle();
}

void ShelterResourceDemander::Announce(bool isAtStart) {
    const LevelDemandInfo& level = CurrentLevelDemandInfo();
    if (SetDemandEvent.HasSubscribers()) SetDemandEvent.Invoke(level.key, &level.demands, isAtStart);
}

void ShelterResourceDemander::PublishCircle() {
    // The radius comes from current_ and the index from the stored value; they agree because
    // CheckDemands updates both.
    ShelterDemandProvidedEvent::Invoke(CurrentLevelDemandInfo().circleRadious, DemandLevel());
}

void ShelterResourceDemander::CheckDemands() {
    if (levelDemands.empty()) return;
    const int level = DemandLevel();
    const int count = static_cast<int>(levelDemands.size());
    if (levelDemands[static_cast<size_t>(level)].IsLevelDemandProvided() && level + 1 < count) {
        isUpgradingTheLevel = true;
        Prefs::SetInt(DemandLevelKey(), level + 1);
        current_ = level + 1;
        if (DemandProvidedEvent.HasSubscribers()) DemandProvidedEvent.Invoke();
        LevelNumber::SetValue(LevelNumber::Value() + 1);
        ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &ShelterResourceDemander::EndUpgrade),
                                    kUpgradePause);
        // Like a platform's unlock, the shelter's level-up is followed by the after-level-up
        // moment: a platform that just became available looks again and gets its camera shot.
        ComponentExtensions::Invoke(
            this, Delegate<void()>::Bind(this, &ShelterResourceDemander::RaiseAfterLevelUp), kAfterLevelUpDelay);
        return;
    }
    // The last level, once provided, simply stays in force.
    current_ = level;
}

void ShelterResourceDemander::RaiseAfterLevelUp() {
    AfterLevelUpActionEvent::Invoke();
}

void ShelterResourceDemander::EndUpgrade() {
    isUpgradingTheLevel = false;
}

bool ShelterResourceDemander::IsDemandValid(IInventory* seller, const SavableDemandInfo& demand) const {
    int held = 0;
    if (!seller || !demand.item || !seller->HasItem(demand.item, held) || held <= 0) return false;
    // Progress is compared under the key of the level in force, so the demand passed in should
    // belong to that level.
    return demand.GetProvidedAmount(CurrentLevelDemandInfo().key) < demand.demandAmount;
}

bool ShelterResourceDemander::CollectItems(IInventory* seller,
                                           const std::vector<SavableDemandInfo>& demands) {
    // The items leave the seller's stored inventory, the provided amounts and a completed level (its
    // demand level and the game's level) are stored in one commit: a crash keeps all of it or none.
    Prefs::Batch batch;
    bool took = false;
    for (const SavableDemandInfo& demand : demands) {
        if (isUpgradingTheLevel) break;
        if (!IsDemandValid(seller, demand)) continue;
        took |= ResourceDemander<IInventory, SavableDemandInfo>::CollectItems(seller, demand) &&
                currentCollectResourceCount > 0;
        CheckDemands();
    }
    CheckDemands();
    return took;
}

void ShelterResourceDemander::GetResources(IInventory* seller, const SavableDemandInfo& demand,
                                           float multiplier, int amount, bool isPlayer) {
    // The key is read before the step: the step's bookkeeping belongs to the level it served.
    const std::string& key = CurrentLevelDemandInfo().key;
    ResourceDemander<IInventory, SavableDemandInfo>::GetResources(seller, demand, multiplier, amount,
                                                                  isPlayer);
    // The amount really taken is booked, not the amount asked for: with 4 provided and 1 taken, 5
    // is stored.
    if (currentCollectResourceCount > 0)
        demand.SetProvidedAmount(key, demand.GetProvidedAmount(key) + currentCollectResourceCount);
}

void ShelterResourceDemander::AfterLevelUpEffects() {
    Announce(false);
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &ShelterResourceDemander::PublishCircle),
                                kCircleDelay);
}

void ShelterResourceDemander::Describe(Schema<ShelterResourceDemander>& s) {
    s.Base<ResourceDemander<IInventory, SavableDemandInfo>>().Custom(
        "levelDemands",
        [](ShelterResourceDemander& d, const Json& value, LoadContext& ctx, const std::string& path) {
            FieldCodec<std::vector<LevelDemandInfo>>::Read(d.levelDemands, value, ctx, path);
            if (value.is_array() && d.levelDemands.empty())
                ctx.Error(path, "the shelter's level table is empty");
        });
    s.Field("worldNumber", &ShelterResourceDemander::worldNumber);
}

}  // namespace holdout
