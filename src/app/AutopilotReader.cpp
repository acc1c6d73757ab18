/*
 * Turns the state of the world into amounts the autopilot can plan with: what is asked, what is
 * carried and what factories have under way. SumAsks stores the summed demands, and Asked and
 * StillNeeded answer from that store, so it has to run again when demands change. FindPlayer has
 * to fetch the provider first; without it there is no player and carried amounts read as zero.
 */
#include "app/AutopilotReader.h"

#include <algorithm>
#include <cstdio>

#include "core/LevelNumber.h"
#include "core/PlayerMaxCapacity.h"
#include "core/PlayerProvider.h"
#include "core/PlayerResourceCount.h"
#include "economy/Factory.h"
#include "economy/Factory_WoodToPlank.h"
#include "economy/ShelterResourceDemander.h"
#include "inventory/InventoryItemTypes.h"
#include "inventory/PlayerInventory.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/scene/Node.h"
#include "player/PlayerController.h"
#include "world/PlatformUnlockResourceDisplayer.h"
#include "world/Unlocker_Platform.h"
#include "world/Unlocker_Standard.h"
#include "world/Unlocker_Survivor.h"
#include "zombies/AttackablesSpawner.h"

namespace holdout {
namespace {

// Merges by item name, so an item has one entry and Amount can stop at its first match.
void Add(AutopilotReader::Amounts& list, const std::string& item, int amount) {
    for (auto& [id, n] : list)
        if (id == item) {
            n += amount;
            return;
        }
    list.emplace_back(item, amount);
}

int Amount(const AutopilotReader::Amounts& list, const std::string& item) {
    for (const auto& [id, n] : list)
        if (id == item) return n;
    return 0;
}

}  // namespace

PlayerController* AutopilotReader::FindPlayer(AssetDatabase& assets) {
    if (!provider_) provider_ = assets.Get<PlayerProvider>("player/PlayerProvider");
    return Player();
}

PlayerController* AutopilotReader::Player() const {
    return provider_ ? provider_->GetPlayerController() : nullptr;
}

int AutopilotReader::Asked(const std::string& item) const {
    return Amount(asked_, item);
}

int AutopilotReader::Carried(const std::string& item) const {
    PlayerInventory* inventory = provider_ ? provider_->GetPlayerInventory<PlayerInventory>() : nullptr;
    return inventory ? inventory->GetItemAmount(item) : 0;
}

// Held at zero or above, so callers can test for a full bag with == 0 even when the count exceeds
// the capacity.
int AutopilotReader::RoomLeft() const {
    return std::max(0, PlayerMaxCapacity::Value() - PlayerResourceCount::Value());
}

// `out` is cleared first, so a refusal leaves no amounts behind from the place asked before. True
// means the list holds at least one amount above zero.
bool AutopilotReader::Asks(const Unlocker_Base& unlocker, Amounts& out) const {
    out.clear();
    const Node* node = unlocker.GetNode();
    if (!node->ActiveInHierarchy() || !unlocker.IsActiveAndEnabled()) return false;
    if (unlocker.myObjects && !unlocker.myObjects->ActiveInHierarchy()) return false;
    const UnlockerData& data = unlocker.Data();
    if (data.IsUnlocked() || LevelNumber::Value() < data.unlockLevel) return false;
    if (const auto* platform = dynamic_cast<const Unlocker_Platform*>(&unlocker)) {
        // A survivor's place whose panel of requested items is hidden takes nothing now (it waits
        // for a workplace that needs its survivor).
        const PlatformUnlockResourceDisplayer* panel = platform->platformUnlockDisplayer.Get();
        if (dynamic_cast<const Unlocker_Survivor*>(&unlocker) && panel && panel->content &&
            !panel->content->ActiveInHierarchy())
            return false;
        for (const PlatformUnlockResource& r : platform->PlatformData().unlockResources) {
            // What was paid so far is looked up under the area's own key: 20 asked with 12
            // provided leaves 8. A remainder of zero or less adds nothing.
            const int left = r.amount - r.GetProvidedAmount(data.PrefsKey());
            if (left > 0 && r.item) Add(out, r.item->ItemName(), left);
        }
    } else if (const auto* standard = dynamic_cast<const Unlocker_Standard*>(&unlocker)) {
        const int left = standard->data.RemainingPrice();
        if (left > 0) Add(out, "Cash", left);
    }
    return !out.empty();
}

bool AutopilotReader::Asks(const AutopilotSurvey::ShelterSite& shelter, Amounts& out) const {
    out.clear();
    const ShelterResourceDemander* d = shelter.demander.Get();
    // The test for empty demands comes before CurrentLevelDemandInfo, so that no current level is
    // asked for when there are none.
    if (!d || !shelter.station || !shelter.station->ActiveInHierarchy() || d->levelDemands.empty())
        return false;
    const ShelterResourceDemander::LevelDemandInfo& level = d->CurrentLevelDemandInfo();
    for (const SavableDemandInfo& demand : level.Demands()) {
        const int left = demand.DemandAmount() - demand.GetProvidedAmount(level.Key());
        if (left > 0 && demand.Item()) Add(out, demand.Item()->ItemName(), left);
    }
    return !out.empty();
}

// The shelter counts only while no unlock area asks for anything but cash, or when the bag is
// full. If an area wants 8 wood and the shelter 30, Asked gives 8; with no room left it gives 38.
// The areas have to be summed first because they settle this.
void AutopilotReader::SumAsks() {
    asked_.clear();
    Amounts asks;
    shelterInPlay_ = true;
    for (const auto& u : survey_.unlockers) {
        if (!u || !Asks(*u, asks)) continue;
        for (const auto& [item, n] : asks) {
            Add(asked_, item, n);
            if (item != "Cash") shelterInPlay_ = false;
        }
    }
    // A full bag nobody else takes from goes to the shelter.
    if (RoomLeft() == 0) shelterInPlay_ = true;
    for (const AutopilotSurvey::ShelterSite& shelter : survey_.shelters) {
        if (!shelterInPlay_ || !Asks(shelter, asks)) continue;
        for (const auto& [item, n] : asks) Add(asked_, item, n);
    }
}

// True promises a factory, both nodes and both trade items; StillNeeded and the planner use them
// without checks of their own.
bool AutopilotReader::FactoryUsable(const AutopilotSurvey::FactorySite& site) const {
    Factory* f = site.factory.Get();
    if (!f || !f->GetNode()->ActiveInHierarchy() || !site.fill || !site.product) return false;
    if (!site.fill->ActiveInHierarchy() || !site.product->ActiveInHierarchy()) return false;
    if (!f->tradeInfo.tradableItem || !f->tradeInfo.returningItem) return false;
    // The machine runs only with its worker at it.
    if (auto* planks = dynamic_cast<Factory_WoodToPlank*>(f)) return planks->DoesHaveWorker();
    return true;
}

// Zero or less means the ask is covered or exceeded, so callers test for > 0.
int AutopilotReader::StillNeeded(const std::string& item) const {
    int need = Amount(asked_, item) - Carried(item);
    // Products waiting at a factory, or material in it that will become them, are on the way.
    for (const AutopilotSurvey::FactorySite& site : survey_.factories) {
        if (!FactoryUsable(site)) continue;
        const Factory& f = *site.factory;
        if (f.tradeInfo.returningItem->ItemName() == item) {
            const int perBundle = std::max(1, f.tradeInfo.tradeCount);
            // Only whole bundles count: 7 pieces at 3 a bundle make 2 bundles, and the odd piece
            // yields nothing yet. At 2 products a bundle that is 4, and one finished batch makes
            // it 6.
            need -= f.proccessedCount * f.tradeInfo.returnCount +
                    (f.itemsCount / perBundle) * f.tradeInfo.returnCount;
        }
        // A factory's material is needed for the products still wanted from it.
        if (f.tradeInfo.tradableItem->ItemName() == item) {
            const std::string& product = f.tradeInfo.returningItem->ItemName();
            int productsWanted =
                Amount(asked_, product) - Carried(product) - f.proccessedCount * f.tradeInfo.returnCount -
                (f.itemsCount / std::max(1, f.tradeInfo.tradeCount)) * f.tradeInfo.returnCount;
            if (productsWanted > 0) {
                // Rounded up, as part of a bundle makes nothing: 7 products at 2 a bundle take 4
                // bundles, which at 3 pieces each add 12 to the need.
                const int bundles =
                    (productsWanted + f.tradeInfo.returnCount - 1) / std::max(1, f.tradeInfo.returnCount);
                need += bundles * std::max(1, f.tradeInfo.tradeCount);
            }
        }
    }
    return need;
}

std::string AutopilotReader::Where() const {
    PlayerController* player = provider_ ? provider_->GetPlayerController() : nullptr;
    if (!player) return "nowhere";
    const Vec3 p = player->GetNode()->Position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.z);
    return text;
}

// An empty answer means the item can be had here. Zombie rewards are settled first: for them only
// an active spawner counts, and resources and factories are not looked at.
std::string AutopilotReader::WhyNot(const std::string& item) const {
    if (std::find(survey_.zombieRewards.begin(), survey_.zombieRewards.end(), item) !=
        survey_.zombieRewards.end()) {
        for (const auto& sp : survey_.spawners)
            if (sp && sp->GetNode()->ActiveInHierarchy()) return {};
        return "only zombies give it, and none come yet";
    }
    for (const AutopilotSurvey::Resource& r : survey_.resources)
        if (r.item == item && r.node && r.node->ActiveInHierarchy()) return {};
    std::string factories;
    for (const AutopilotSurvey::FactorySite& site : survey_.factories) {
        const Factory* f = site.factory.Get();
        if (!f || !f->tradeInfo.returningItem || f->tradeInfo.returningItem->ItemName() != item) continue;
        if (FactoryUsable(site)) return {};
        factories += (factories.empty() ? "" : ", ") + PathOf(f->GetNode());
    }
    if (!factories.empty()) return "made only by " + factories + ", which does not work yet";
    return "nothing here gives it";
}

// Climbs to the root, putting each parent's name in front, as in "root/child/leaf". A null node
// gives an empty path.
std::string AutopilotReader::PathOf(const Node* node) {
    std::string path;
    for (const Node* n = node; n; n = n->Parent()) path = n->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

}  // namespace holdout
