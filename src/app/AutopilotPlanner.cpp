/*
 * Picks the bot's next goal by trying one chooser after another; the first to find something worth
 * doing fills in the goal and ends the search. The choosers test candidates from the shared survey
 * against the reader's sums, so SumAsks has to run before Choose or decisions rest on old demands.
 * SetAside notes what is to be passed over for a while. Tests are strict for starting a walk and
 * looser once the bot stands at a station, which keeps it from leaving one half served.
 */
#include "app/AutopilotPlanner.h"

#include <algorithm>
#include <cmath>

#include "combat/Damagable.h"
#include "core/PlayerProvider.h"
#include "economy/Factory.h"
#include "economy/ShelterResourceDemander.h"
#include "inventory/InventoryItemTypes.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "player/PlayerController.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"
#include "workers/SurvivorPlace_FactoryWorker.h"
#include "workers/SurvivorPlace_Worker.h"
#include "workers/WorkerResourceStorage.h"
#include "workers/WorkerStorageUnLoadStation.h"
#include "world/BridgeGraphicHandler.h"
#include "world/Unlocker_Survivor.h"
#include "zombies/AttackablesSpawner.h"
#include "zombies/Zombie.h"

namespace holdout {
namespace {

/// Smallest worthwhile load to walk to a factory with, or to fetch from it.
constexpr int kWorthwhile = 5;

}  // namespace

// The text in `what` is left out because a pay goal lists the amounts still owed there, which
// change while the goal stays the same. The arrive distance and the unload flag do not count
// either.
bool AutopilotGoal::Same(const AutopilotGoal& o) const {
    return kind == o.kind && resource == o.resource && unlocker == o.unlocker && factory == o.factory &&
           storage == o.storage && shelter == o.shelter && bridge == o.bridge &&
           Across(where, o.where) < 0.01f;
}

// A spot is recognised within 10 cm of where it was set aside. Entries whose time has run out are
// ignored here and dropped later by SetAside, as this method is const.
bool AutopilotPlanner::Shunned(const Vec3& spot) const {
    const double now = Time::GameTimeAsDouble();
    for (const auto& [where, until] : shunnedSpots_)
        if (until > now && Across(where, spot) < 0.1f) return true;
    return false;
}

// The extra 0.35 m keeps a bot that stopped a little short counted as standing there: a fill goal
// with arrive 0.4 holds up to 0.75 m from its spot.
bool AutopilotPlanner::AtGoal(const AutopilotGoal& goal) const {
    PlayerController* player = reader_.Player();
    return player && Across(player->GetNode()->Position(), goal.where) <= goal.arrive + 0.35f;
}

// Judges only the station, not where the bot is. One remaining item is enough to stay, where the
// choosers may ask for a load of five before the walk.
bool AutopilotPlanner::StayAt(const AutopilotGoal& goal) const {
    switch (goal.kind) {
        case AutopilotGoal::Kind::Pay: {
            AutopilotReader::Amounts asks;
            bool asking = false;
            if (goal.unlocker) asking = reader_.Asks(*goal.unlocker, asks);
            for (const AutopilotSurvey::ShelterSite& shelter : survey_.shelters)
                if (goal.shelter && shelter.demander == goal.shelter) asking = reader_.Asks(shelter, asks);
            if (!asking) return false;
            for (const auto& [item, n] : asks)
                if (reader_.Carried(item) > 0) return true;
            return false;
        }
        case AutopilotGoal::Kind::Fill: {
            Factory* f = goal.factory.Get();
            if (!f || f->IsFull()) return false;
            const std::string& material = f->tradeInfo.tradableItem->ItemName();
            // StillNeeded has the carried amount taken off and the places' own ask added, so
            // undoing both leaves the share for products. With 20 asked, 15 carried and 12 wanted
            // for products, StillNeeded is 17 and the share is 17 + 15 - 20 = 12.
            const int carried = reader_.Carried(material);
            // What the products still wanted take; the rest is kept for the unlock areas.
            const int forProducts = reader_.StillNeeded(material) + carried - reader_.Asked(material);
            // Unloading a bag clogged with material nobody asks for: all that is spare goes.
            if (goal.unload) return carried > reader_.Asked(material);
            return carried > 0 && forProducts > 0;
        }
        case AutopilotGoal::Kind::Take: {
            Factory* f = goal.factory.Get();
            if (!f || reader_.RoomLeft() == 0) return false;
            const std::string& product = f->tradeInfo.returningItem->ItemName();
            // Uses the plain ask because StillNeeded already counts products waiting here as
            // covered: with 10 asked, 4 carried and 6 waiting it would give 0, and the bot would
            // leave without them.
            const bool wanted = reader_.Asked(product) > reader_.Carried(product);
            return wanted && (f->proccessedCount > 0 || f->itemsCount > 0 || f->IsProccessing());
        }
        case AutopilotGoal::Kind::Lead: {
            Savior* savior = reader_.Provider()->GetSavior<Savior>();
            return savior && savior->DoesHaveSurvivor();
        }
        case AutopilotGoal::Kind::Collect: {
            WorkerResourceStorage* w = goal.storage.Get();
            if (!w || reader_.RoomLeft() == 0 || !w->demandInfo.item) return false;
            return w->Stock() > 0 && reader_.StillNeeded(w->demandInfo.item->ItemName()) > 0;
        }
        default:
            return false;
    }
}

bool AutopilotPlanner::ChooseStay(const AutopilotGoal& current, AutopilotGoal& goal) {
    // Standing at a pad or a station that is still taking or giving: stay until it is done.
    if (current.kind == AutopilotGoal::Kind::Pay || current.kind == AutopilotGoal::Kind::Fill ||
        current.kind == AutopilotGoal::Kind::Take || current.kind == AutopilotGoal::Kind::Collect) {
        // Both tests are needed: with StayAt alone, a walk still under way would be locked in
        // before the choosers after this one had a say.
        if (AtGoal(current) && StayAt(current)) {
            goal = current;
            return true;
        }
    }
    return false;
}

bool AutopilotPlanner::ChooseLead(AutopilotGoal& goal) {
    Savior* savior = reader_.Provider()->GetSavior<Savior>();
    if (!savior || !savior->DoesHaveSurvivor()) return false;
    Survivor* survivor = savior->Survivor();
    if (!survivor) return false;
    // Where it will work: the factory its place was freed for, or the storage of its kind.
    const std::string& type = survivor->SurvivorType();
    if (type == "FactoryWorker") {
        // Zero stands for no particular factory: when the unlocker or its place is not found, the
        // first active factory is taken. The storage search below treats a null target the same
        // way.
        int number = 0;
        if (const Unlocker_Survivor* u = survivor->unlocker.Get())
            if (auto* place = u->GetNode()->GetComponentInParent<SurvivorPlace_FactoryWorker>())
                number = place->factoryNumber;
        for (const AutopilotSurvey::FactorySite& site : survey_.factories) {
            Factory* f = site.factory.Get();
            // FactoryUsable is not asked here, since it refuses a plank machine without a worker,
            // and that worker may be the one being led.
            if (!f || !f->GetNode()->ActiveInHierarchy() || (number != 0 && f->FactoryNumber() != number))
                continue;
            goal.kind = AutopilotGoal::Kind::Lead;
            goal.where = site.fill->Position();
            goal.arrive = 0.4f;
            goal.factory = site.factory;
            goal.what = "leading a survivor to " + AutopilotReader::PathOf(f->GetNode());
            return true;
        }
        return false;
    }
    // A storage worker goes to the storage its place was freed for (a world may have two of a kind).
    const WorkerResourceStorage* target = nullptr;
    if (const Unlocker_Survivor* u = survivor->unlocker.Get())
        if (auto* place = u->GetNode()->GetComponentInParent<SurvivorPlace_Worker>())
            target = place->tragetWorkShop.Get();
    for (const auto& w : survey_.storages) {
        if (!w || w->workerKey != type || !w->GetNode()->ActiveInHierarchy()) continue;
        if (target && w.Get() != target) continue;
        goal.kind = AutopilotGoal::Kind::Lead;
        goal.where = w->storageUnLoadStation->GetNode()->Position();
        goal.arrive = 0.4f;
        goal.storage = w;
        goal.what = "leading a survivor to " + AutopilotReader::PathOf(w->GetNode());
        return true;
    }
    return false;
}

// Needs no help from ChooseStay, as it runs earlier in Choose and finds the same bridge again
// until it is built, its trigger is switched off or the spot is set aside.
bool AutopilotPlanner::ChooseBuild(AutopilotGoal& goal) {
    for (const auto& b : survey_.bridges) {
        if (!b || !b->GetNode()->ActiveInHierarchy() || b->HasBridgeBuilt()) continue;
        if (!b->unlocker->Data().IsUnlocked()) continue;
        Node* spot = b->simpleTrigger->GetNode();
        if (!spot->ActiveInHierarchy() || Shunned(spot->Position())) continue;
        goal.kind = AutopilotGoal::Kind::Build;
        goal.where = spot->Position();
        goal.arrive = 0.4f;
        goal.bridge = b;
        goal.what = "building " + AutopilotReader::PathOf(b->GetNode());
        return true;
    }
    return false;
}

bool AutopilotPlanner::ChooseCollect(AutopilotGoal& goal) {
    if (reader_.RoomLeft() == 0) return false;
    for (const auto& w : survey_.storages) {
        if (!w || !w->GetNode()->ActiveInHierarchy() || !w->DoesHaveWorker() || !w->demandInfo.item) continue;
        Node* station = w->storageUnLoadStation->GetNode();
        if (!station->ActiveInHierarchy() || Shunned(station->Position())) continue;
        const std::string& item = w->demandInfo.item->ItemName();
        const int need = reader_.StillNeeded(item);
        // Stock has to cover the need or reach 5, whichever is less: a need of 3 is worth the walk
        // for 3 in stock, a need of 40 from 5 on.
        if (need <= 0 || w->Stock() < std::min(need, kWorthwhile)) continue;
        goal.kind = AutopilotGoal::Kind::Collect;
        goal.where = station->Position();
        goal.arrive = 0.4f;
        goal.storage = w;
        goal.what = "collecting " + item + " from " + AutopilotReader::PathOf(w->GetNode());
        return true;
    }
    return false;
}

bool AutopilotPlanner::ChooseFill(AutopilotGoal& goal) {
    for (const AutopilotSurvey::FactorySite& site : survey_.factories) {
        // FactoryUsable has to come first: it proves that the factory, its two nodes and its two
        // trade items exist, and the code after it uses them unchecked.
        if (!reader_.FactoryUsable(site) || site.factory->IsFull() || Shunned(site.fill->Position()))
            continue;
        const Factory& f = *site.factory;
        const std::string& material = f.tradeInfo.tradableItem->ItemName();
        const int carried = reader_.Carried(material);
        if (carried == 0) continue;
        // Material beyond what the unlock areas ask is the factory's.
        const int forProducts = reader_.StillNeeded(material) + carried - reader_.Asked(material);
        if (forProducts <= 0) continue;
        // The load wanted is the smallest of the products' share, this room and 15. With a share
        // of 12 and room for 20, 8 carried is too little while the bag has space, so gathering
        // goes on. With a full bag 8 will do, being at least 5, but 3 will not.
        const int room = f.MaxCapacity() - f.ItemsCount();
        // Walk there with the whole load the products need (or the factory takes), or a full back.
        // (A full bag is no reason to walk back with a handful picked up on the way.)
        if (carried < std::min({forProducts, room, 15}) && (reader_.RoomLeft() > 0 || carried < kWorthwhile))
            continue;
        goal.kind = AutopilotGoal::Kind::Fill;
        goal.where = site.fill->Position();
        goal.arrive = 0.4f;
        goal.factory = site.factory;
        goal.what = "feeding " + AutopilotReader::PathOf(f.GetNode()) + " with " + material;
        return true;
    }
    return false;
}

// Tried last in Choose. Spare material would otherwise keep the bag full, and harvesting,
// collecting, taking and hunting all give up when no room is left. One spare piece is enough: 12
// carried with 11 asked.
bool AutopilotPlanner::ChooseUnload(AutopilotGoal& goal) {
    if (reader_.RoomLeft() >= kWorthwhile) return false;
    for (const AutopilotSurvey::FactorySite& site : survey_.factories) {
        if (!reader_.FactoryUsable(site) || site.factory->IsFull() || Shunned(site.fill->Position()))
            continue;
        const std::string& material = site.factory->tradeInfo.tradableItem->ItemName();
        if (reader_.Carried(material) - reader_.Asked(material) <= 0) continue;
        goal.kind = AutopilotGoal::Kind::Fill;
        // Makes StayAt judge by the spare amount. The ordinary fill test would end the stay at
        // once when no product is wanted.
        goal.unload = true;
        goal.where = site.fill->Position();
        goal.arrive = 0.4f;
        goal.factory = site.factory;
        goal.what =
            "unloading spare " + material + " into " + AutopilotReader::PathOf(site.factory->GetNode());
        return true;
    }
    return false;
}

// Choose calls this twice: first for products ready in a worthwhile number, and again with
// `waitForWork` after harvesting found nothing, when a smaller number or a factory still at work
// will do.
bool AutopilotPlanner::ChooseTake(AutopilotGoal& goal, bool waitForWork) {
    if (reader_.RoomLeft() == 0) return false;
    for (const AutopilotSurvey::FactorySite& site : survey_.factories) {
        if (!reader_.FactoryUsable(site) || Shunned(site.product->Position())) continue;
        const Factory& f = *site.factory;
        const std::string& product = f.tradeInfo.returningItem->ItemName();
        const int wanted = reader_.Asked(product) - reader_.Carried(product);
        if (wanted <= 0) continue;
        const int waiting = f.proccessedCount * f.tradeInfo.returnCount;
        const bool working = f.itemsCount > 0 || f.isProccessing;
        // In the first pass 8 wanted need 5 waiting, and 2 wanted need 2. An empty, idle factory
        // fails in both passes, because `wanted` is at least 1 here and `waiting` is 0.
        if (waiting < std::min(wanted, kWorthwhile) && !(waitForWork && (working || waiting > 0))) continue;
        goal.kind = AutopilotGoal::Kind::Take;
        goal.where = site.product->Position();
        goal.arrive = 0.4f;
        goal.factory = site.factory;
        goal.what = "taking " + product + " from " + AutopilotReader::PathOf(f.GetNode());
        return true;
    }
    return false;
}

// Weighs unlock areas and shelters together by distance. The lambda reads `asks` by reference, so
// Asks has to refill it for a place right before `consider` is called for that place.
bool AutopilotPlanner::ChoosePay(AutopilotGoal& goal, bool partial) {
    PlayerController* player = reader_.Player();
    const Vec3 at = player->GetNode()->Position();
    AutopilotReader::Amounts asks;
    float best = 1e9f;
    // Pays this place when it is worth the walk; keeps the nearest such.
    auto consider = [&](const Vec3& where, const std::string& name, AutopilotGoal candidate) {
        if (Shunned(where)) return;
        bool carriesSome = false, ready = true;
        for (const auto& [item, left] : asks) {
            const int carried = reader_.Carried(item);
            if (carried > 0) carriesSome = true;
            // Ready when it can be paid in full now, or nothing more of it is coming.
            if (carried < left && reader_.StillNeeded(item) > 0) ready = false;
        }
        if (!carriesSome) return;
        // If 10 wood and 5 stone are asked and 10 and 2 are carried, the place is put off while
        // stone is still needed. A full bag lifts the wait, since nothing more could be gathered,
        // and so does `partial`.
        if (!ready && !partial && reader_.RoomLeft() > 0) return;
        const float d = Across(at, where);
        if (d >= best) return;
        best = d;
        // Replaces the whole goal, so no reference from a farther place considered earlier stays
        // in it.
        goal = candidate;
        goal.kind = AutopilotGoal::Kind::Pay;
        goal.where = where;
        goal.arrive = 0.45f;
        std::string list;
        for (const auto& [item, left] : asks)
            list += (list.empty() ? "" : ", ") + std::to_string(left) + " " + item;
        goal.what = "paying " + name + " (asks " + list + ")";
    };
    for (const auto& u : survey_.unlockers) {
        if (!u || !reader_.Asks(*u, asks)) continue;
        AutopilotGoal candidate;
        candidate.unlocker = u;
        consider(u->GetNode()->Position(), AutopilotReader::PathOf(u->GetNode()), candidate);
    }
    for (const AutopilotSurvey::ShelterSite& shelter : survey_.shelters) {
        if (!reader_.ShelterInPlay() || !reader_.Asks(shelter, asks)) continue;
        AutopilotGoal candidate;
        candidate.shelter = shelter.demander;
        consider(shelter.station->Position(), AutopilotReader::PathOf(shelter.demander->GetNode()),
                 candidate);
    }
    return best < 1e9f;
}

bool AutopilotPlanner::ChooseHarvest(const AutopilotGoal& current, AutopilotGoal& goal) {
    if (reader_.RoomLeft() == 0) return false;
    PlayerController* player = reader_.Player();
    const Vec3 at = player->GetNode()->Position();
    const double now = Time::GameTimeAsDouble();
    // Keep at the target in hand while it stands and is still wanted.
    if (current.kind == AutopilotGoal::Kind::Harvest && current.resource && current.resource->IsDamagable()) {
        for (const AutopilotSurvey::Resource& r : survey_.resources)
            if (r.damagable == current.resource && reader_.StillNeeded(r.item) > 0) {
                // The place is kept along with the target; working it out again would shift it
                // with the player's own position.
                goal = current;
                return true;
            }
    }
    const AutopilotSurvey::Resource* pick = nullptr;
    float best = 1e9f;
    for (const AutopilotSurvey::Resource& r : survey_.resources) {
        if (!r.damagable || !r.node || !r.node->ActiveInHierarchy() || !r.damagable->IsDamagable()) continue;
        if (r.shunnedUntil > now || reader_.StillNeeded(r.item) <= 0) continue;
        const float d = Across(at, r.node->Position());
        if (d < best) {
            best = d;
            pick = &r;
        }
    }
    if (!pick) return false;
    const Vec3 p = pick->node->Position();
    goal.kind = AutopilotGoal::Kind::Harvest;
    // Stand on the near side, at arm's length.
    Vec3 toward = at - p;
    toward.y = 0.f;
    const float length = std::sqrt(toward.x * toward.x + toward.z * toward.z);
    // That is 1.5 - 0.2 = 1.3 m from the centre, and with the arrive distance of 0.3 the bot may
    // stop up to 1.6 m away. The length test avoids dividing by zero when the player stands on the
    // centre.
    goal.where = length > 1e-3f ? p + toward / length * (kHarvestReach - 0.2f) : p;
    goal.arrive = 0.3f;
    goal.resource = pick->damagable;
    goal.what = "harvesting " + pick->item + " at " + AutopilotReader::PathOf(pick->node.Get());
    return true;
}

bool AutopilotPlanner::ChooseHunt(AutopilotGoal& goal) {
    // A full bag picks up nothing a zombie drops.
    if (reader_.RoomLeft() == 0) return false;
    bool wanted = false;
    for (const std::string& item : survey_.zombieRewards)
        if (reader_.StillNeeded(item) > 0) wanted = true;
    if (!wanted) return false;
    PlayerController* player = reader_.Player();
    const Vec3 at = player->GetNode()->Position();
    const Zombie* nearest = nullptr;
    // Serves both searches: when no zombie is found it still has its start value for measuring the
    // spawners.
    float best = 1e9f;
    for (const auto& sp : survey_.spawners) {
        if (!sp) continue;
        for (const Ref<Zombie>& z : sp->allZombies) {
            if (!z || !z->IsAlive || !z->GetNode()->ActiveInHierarchy()) continue;
            const float d = Across(at, z->GetNode()->Position());
            if (d < best) {
                best = d;
                nearest = z.Get();
            }
        }
    }
    goal.kind = AutopilotGoal::Kind::Hunt;
    // The place is where the zombie stands at this moment, so following it takes a new call.
    if (nearest) {
        // The gun sight reaches 9 m: close in to about half of it and let the gun work.
        goal.where = nearest->GetNode()->Position();
        goal.arrive = 4.5f;
        goal.what = "hunting zombies";
        return true;
    }
    // None about: wait by the nearest spawner whose ground is open.
    const AttackablesSpawner* spawner = nullptr;
    for (const auto& sp : survey_.spawners) {
        if (!sp || !sp->GetNode()->ActiveInHierarchy() || Shunned(sp->GetNode()->Position())) continue;
        const float d = Across(at, sp->GetNode()->Position());
        if (d < best) {
            best = d;
            spawner = sp.Get();
        }
    }
    if (!spawner) return false;
    goal.where = spawner->GetNode()->Position();
    goal.arrive = 3.f;
    goal.what = "waiting for zombies at " + AutopilotReader::PathOf(spawner->GetNode());
    return true;
}

// The order is the ranking, and || stops at the first success. Leading and building come before
// ChooseStay, so they can break off a stay at a pad. Pass in a fresh `goal`: several choosers set
// only the fields they use, and an unload flag or reference from an earlier choice would remain.
bool AutopilotPlanner::Choose(const AutopilotGoal& current, AutopilotGoal& goal) {
    return ChooseLead(goal) || ChooseBuild(goal) || ChooseStay(current, goal) || ChooseFill(goal) ||
           ChooseTake(goal, false) || ChooseCollect(goal) || ChoosePay(goal, false) ||
           ChooseHarvest(current, goal) || ChooseTake(goal, true) || ChooseHunt(goal) ||
           ChoosePay(goal, true) || ChooseUnload(goal);
}

void AutopilotPlanner::SetAside(const AutopilotGoal& goal, double seconds) {
    const double now = Time::GameTimeAsDouble();
    // A harvest target is marked itself, not by place, because the spot to stand on depends on the
    // side the player came from.
    if (goal.kind == AutopilotGoal::Kind::Harvest) {
        for (AutopilotSurvey::Resource& r : survey_.resources)
            if (r.damagable == goal.resource) r.shunnedUntil = now + seconds;
        return;
    }
    // Clearing expired entries first keeps the list from growing without end. A spot set aside
    // twice stays shunned until the later time has passed.
    std::erase_if(shunnedSpots_, [now](const auto& s) { return s.second <= now; });
    shunnedSpots_.emplace_back(goal.where, now + seconds);
}

}  // namespace holdout
