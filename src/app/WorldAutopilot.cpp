/*
 * Plays the game through the scripted pointer until the world is finished, a wanted level is
 * reached or nothing moves forward. Tick drives it: Survey lists what the scene holds and builds
 * the walking map; at intervals SumAsks totals what is still asked, Decide picks goal_ from that
 * total and CheckProgress judges the run; on the other steps Steer walks toward goal_, unless
 * TapReward takes the frame. Steering touches go through Hold and LetGo, which share pressed_.
 * Tick has to come each frame, because a touch change held back by a busy pointer is tried again
 * only on a later call.
 */
#include "app/WorldAutopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/Damagable_NormalTree.h"
#include "combat/Damagable_Rock.h"
#include "core/LevelNumber.h"
#include "core/PlayerMaxCapacity.h"
#include "core/PlayerProvider.h"
#include "core/PlayerResourceCount.h"
#include "economy/Factory.h"
#include "economy/FactoryFillStation.h"
#include "economy/FactoryProductStation.h"
#include "economy/Factory_WoodToPlank.h"
#include "economy/ShelterResourceDemander.h"
#include "economy/ShelterStation.h"
#include "inventory/InventoryItemTypes.h"
#include "inventory/PlayerInventory.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "tasks/GameTaskUIHandler.h"
#include "ui/WorldFinishedPanel.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"
#include "workers/SurvivorPlace_FactoryWorker.h"
#include "workers/WorkerResourceStorage.h"
#include "workers/WorkerStorageUnLoadStation.h"
#include "world/BridgeGraphicHandler.h"
#include "world/PlatformUnlockResourceDisplayer.h"
#include "world/Unlocker_Platform.h"
#include "world/Unlocker_Standard.h"
#include "world/Unlocker_Survivor.h"
#include "zombies/AttackablesSpawner.h"
#include "zombies/Zombie.h"

namespace holdout {
namespace {

/// Seconds of game time between decisions, and between routes while walking.
constexpr double kDecideEvery = 0.25;
// A route is made anew sooner than this whenever route_ has been emptied.
constexpr double kRouteEvery = 0.5;
/// The walker's radius on the map: the player's capsule and a little room.
constexpr float kClearance = 0.42f;
/// From a tree's or rock's centre: close enough for the swing to reach it (the player's scan
/// sees 2.4 m ahead).
constexpr float kHarvestReach = 1.5f;
/// From a tree's or rock's centre: still within the scan from where a route ends.
constexpr float kSwingSight = 2.2f;
/// Game seconds beside a harvest target without a swing landing before another is tried.
constexpr double kHarvestPatience = 8.0;
/// Game seconds on one goal with no progress before its place is given up for a while.
constexpr double kGoalPatience = 30.0;
/// Smallest worthwhile load to walk to a factory with, or to fetch from it.
constexpr int kWorthwhile = 5;

// Distance on the ground plane: height is left out, so a raised station counts as reached by x and
// z alone.
float Across(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Keeps one entry per item: adding 5 Wood to a list holding 10 Wood makes it 15. Amount relies on
// that when it stops at the first match.
void Add(std::vector<std::pair<std::string, int>>& list, const std::string& item, int amount) {
    for (auto& [id, n] : list)
        if (id == item) {
            n += amount;
            return;
        }
    list.emplace_back(item, amount);
}

int Amount(const std::vector<std::pair<std::string, int>>& list, const std::string& item) {
    for (const auto& [id, n] : list)
        if (id == item) return n;
    return 0;
}

// Fractions are cut off and minutes run on past 59: 125.9 gives "2:05" and 3725 gives "62:05".
std::string MinutesAndSeconds(double seconds) {
    char text[32];
    const int s = static_cast<int>(seconds);
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

}  // namespace

// Compares what is done, to what, and where within a centimetre; `what`, `arrive` and `unload` do
// not count. A pay goal whose text changes as the price falls therefore stays the same goal and
// keeps its route, while a hunt whose zombie has moved is a new one.
bool WorldAutopilot::Goal::Same(const Goal& o) const {
    return kind == o.kind && resource == o.resource && unlocker == o.unlocker && factory == o.factory &&
           storage == o.storage && shelter == o.shelter && bridge == o.bridge &&
           Across(where, o.where) < 0.01f;
}

WorldAutopilot::WorldAutopilot(ScriptedInputBackend& pointer, glm::vec2 screen, Engine& engine,
                               AssetDatabase& assets, Settings settings)
    : pointer_(pointer), screen_(screen), engine_(engine), assets_(assets), settings_(settings) {
    // The finger goes down in the lower middle of the screen, clear of the bars along the top.
    anchor_ = glm::vec2(screen_.x * 0.5f, screen_.y * 0.32f);
}

// ---- the loop ----

void WorldAutopilot::Tick() {
    // LetGo is called on each later tick too, since it does nothing while the pointer is busy and
    // the finger may still be down.
    if (outcome_ != Outcome::Playing) {
        LetGo();
        return;
    }
    // Looked up until it is found. Nothing below runs without a provider and a player, and the
    // choosers and Steer use both on the strength of this check.
    if (!provider_) provider_ = assets_.Get<PlayerProvider>("player/PlayerProvider");
    PlayerController* player = provider_ ? provider_->GetPlayerController() : nullptr;
    if (!player) return;
    const double now = Time::GameTimeAsDouble();

    const int level = LevelNumber::Value();
    // The first tick with a player records the starting level, so Report has a line for it even if
    // the level never changes.
    if (levels_.empty()) {
        levels_.push_back({level, now});
        lastLevel_ = level;
    } else if (level != lastLevel_) {
        levels_.push_back({level, now});
        lastLevel_ = level;
        // Walls and grounds change as the unlock plays out: look again now and once it is over.
        surveyed_ = false;
        resurveyAt_ = now + 3.0;
    }
    // A negative time means no second look is planned. There is one slot, so a later request
    // replaces an earlier one.
    if (resurveyAt_ >= 0.0 && now >= resurveyAt_) {
        resurveyAt_ = -1.0;
        surveyed_ = false;
    }
    // Comes before any decision, because the choosers and Steer read the lists and the map it
    // fills.
    if (!surveyed_) Survey();

    // A target level ends the run here, on any frame; CheckProgress tests for a finished world
    // only when no target is set.
    if (settings_.untilLevel > 0 && level >= settings_.untilLevel) {
        outcome_ = Outcome::Finished;
        verdict_ = "reached level " + std::to_string(level);
        LetGo();
        return;
    }

    if (now >= nextDecision_) {
        nextDecision_ = now + kDecideEvery;
        // The order matters: Decide reads the totals made by SumAsks, and CheckProgress uses both
        // the totals and the goal just chosen. It may end the run, hence the second look at
        // outcome_.
        SumAsks();
        Decide();
        CheckProgress();
        if (outcome_ != Outcome::Playing) {
            LetGo();
            return;
        }
    }
    // While a reward is being tapped the walk pauses, otherwise Steer would put the finger down
    // again before the tap.
    if (TapReward()) return;
    Steer();
}

// Rebuilds the lists and the map from nothing. Harvest targets come back with shunnedUntil at 0,
// so earlier give-ups on them are forgotten, while shunnedSpots_ is kept. Whether a thing is
// active is not tested here but where it is used, since that can change between surveys.
void WorldAutopilot::Survey() {
    surveyed_ = true;
    surveyedLevel_ = LevelNumber::Value();
    resources_.clear();
    factories_.clear();
    unlockers_.clear();
    storages_.clear();
    shelters_.clear();
    bridges_.clear();
    taskPanels_.clear();
    spawners_.clear();
    const Scene& scene = engine_.Scenes().ActiveScene();
    std::vector<Damagable_NormalTree*> trees;
    std::vector<Damagable_Rock*> rocks;
    std::vector<Factory*> factories;
    std::vector<FactoryFillStation*> fills;
    std::vector<FactoryProductStation*> products;
    std::vector<Unlocker_Base*> unlockers;
    std::vector<WorkerResourceStorage*> storages;
    std::vector<ShelterStation*> shelterStations;
    std::vector<BridgeGraphicHandler*> bridges;
    std::vector<GameTaskUIHandler*> panels;
    std::vector<AttackablesSpawner*> spawners;
    std::vector<WorldFinishedPanel*> finishedPanels;
    for (const auto& root : scene.Roots()) {
        // The same vectors are passed for each root, so the calls have to add to them rather than
        // start them over.
        root->GetComponentsInChildren(finishedPanels, true);
        root->GetComponentsInChildren(spawners, true);
        root->GetComponentsInChildren(panels, true);
        root->GetComponentsInChildren(bridges, true);
        root->GetComponentsInChildren(shelterStations, true);
        root->GetComponentsInChildren(storages, true);
        root->GetComponentsInChildren(trees, true);
        root->GetComponentsInChildren(rocks, true);
        root->GetComponentsInChildren(factories, true);
        root->GetComponentsInChildren(fills, true);
        root->GetComponentsInChildren(products, true);
        root->GetComponentsInChildren(unlockers, true);
    }
    auto addResource = [&](Damagable* d, ScriptableInventoryItem* yield) {
        // A tree or rock that returns nothing when harvested is of no use for any ask, so it is
        // not listed.
        if (!yield) return;
        resources_.push_back({Ref<Damagable>(d), Ref<Node>(d->GetNode()), yield->ItemName(), 0.0});
    };
    for (auto* t : trees)
        if (t->inventoryItem) addResource(t, t->inventoryItem->ResourceInReturn());
    for (auto* r : rocks)
        if (r->inventoryItem) addResource(r, r->inventoryItem->ResourceInReturn());
    for (Factory* f : factories) {
        // Each station points at its factory through _value, so the pair is found by searching the
        // stations for this factory. If several point at it, the last one wins.
        FactorySite site{Ref<Factory>(f), {}, {}};
        for (auto* s : fills)
            if (s->_value.Get() == f) site.fill = Ref<Node>(s->GetNode());
        for (auto* s : products)
            if (s->_value.Get() == f) site.product = Ref<Node>(s->GetNode());
        // A factory needs both ends to be worked, a place to deliver and a place to fetch; with
        // one missing it is not listed.
        if (site.fill && site.product) factories_.push_back(site);
    }
    for (Unlocker_Base* u : unlockers) unlockers_.push_back(Ref<Unlocker_Base>(u));
    // The first panel found is kept. An empty reference makes CheckProgress judge the end of the
    // world by the unlock areas and the shelters.
    finishedPanel_ =
        finishedPanels.empty() ? Ref<WorldFinishedPanel>() : Ref<WorldFinishedPanel>(finishedPanels[0]);
    for (AttackablesSpawner* sp : spawners) spawners_.push_back(Ref<AttackablesSpawner>(sp));
    // Zombies drop meat and cash.
    zombieRewards_ = {"ZombieMeat"};
    for (GameTaskUIHandler* p : panels) taskPanels_.push_back(Ref<GameTaskUIHandler>(p));
    for (BridgeGraphicHandler* b : bridges)
        if (b->simpleTrigger && b->unlocker) bridges_.push_back(Ref<BridgeGraphicHandler>(b));
    for (ShelterStation* station : shelterStations)
        if (ShelterResourceDemander* d = station->_value.Get())
            shelters_.push_back({Ref<ShelterResourceDemander>(d), Ref<Node>(station->GetNode())});
    for (WorkerResourceStorage* w : storages)
        if (w->storageUnLoadStation) storages_.push_back(Ref<WorkerResourceStorage>(w));
    map_.Build(scene, kClearance);
    // The new map has none of the spots that Steer closed, so their count starts over. The old
    // route is dropped and the next Steer may lay one at once.
    closedSpots_ = 0;
    route_.clear();
    nextRoute_ = 0.0;
}

// ---- reading the screen ----

int WorldAutopilot::Carried(const std::string& item) const {
    PlayerInventory* inventory = provider_ ? provider_->GetPlayerInventory<PlayerInventory>() : nullptr;
    return inventory ? inventory->GetItemAmount(item) : 0;
}

int WorldAutopilot::RoomLeft() const {
    // Clamped at 0, so a count above the capacity reads as a full bag and the tests for == 0 still
    // hold.
    return std::max(0, PlayerMaxCapacity::Value() - PlayerResourceCount::Value());
}

// Lists what the area still takes now, and returns false with an empty list when it takes nothing.
// Hidden, disabled, already unlocked and too early areas ask nothing: one with unlockLevel 3 is
// silent at level 2.
bool WorldAutopilot::Asks(const Unlocker_Base& unlocker,
                          std::vector<std::pair<std::string, int>>& out) const {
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
            // Only the unpaid rest counts: of 20 with 15 provided, 5 are asked. Two entries for
            // the same item are summed by Add.
            const int left = r.amount - r.GetProvidedAmount(data.PrefsKey());
            if (left > 0 && r.item) Add(out, r.item->ItemName(), left);
        }
    } else if (const auto* standard = dynamic_cast<const Unlocker_Standard*>(&unlocker)) {
        const int left = standard->data.RemainingPrice();
        if (left > 0) Add(out, "Cash", left);
    }
    return !out.empty();
}

// Covers the demands of the shelter's current level only; those of later levels show up once it
// gets there.
bool WorldAutopilot::Asks(const ShelterSite& shelter, std::vector<std::pair<std::string, int>>& out) const {
    out.clear();
    const ShelterResourceDemander* d = shelter.demander.Get();
    if (!d || !shelter.station || !shelter.station->ActiveInHierarchy() || d->levelDemands.empty())
        return false;
    const ShelterResourceDemander::LevelDemandInfo& level = d->CurrentLevelDemandInfo();
    for (const SavableDemandInfo& demand : level.Demands()) {
        const int left = demand.DemandAmount() - demand.GetProvidedAmount(level.Key());
        if (left > 0 && demand.Item()) Add(out, demand.Item()->ItemName(), left);
    }
    return !out.empty();
}

void WorldAutopilot::SumAsks() {
    asked_.clear();
    std::vector<std::pair<std::string, int>> asks;
    // The shelter counts only when no unlock area asks for anything but cash, so materials go to
    // the areas first. Without this its demands would swell asked_ and the player would gather for
    // both at once.
    shelterInPlay_ = true;
    for (const auto& u : unlockers_) {
        if (!u || !Asks(*u, asks)) continue;
        for (const auto& [item, n] : asks) {
            Add(asked_, item, n);
            if (item != "Cash") shelterInPlay_ = false;
        }
    }
    // A full bag nobody else takes from goes to the shelter.
    if (RoomLeft() == 0) shelterInPlay_ = true;
    for (const ShelterSite& shelter : shelters_) {
        if (!shelterInPlay_ || !Asks(shelter, asks)) continue;
        for (const auto& [item, n] : asks) Add(asked_, item, n);
    }
}

// True when the factory can be worked right now: factory and both stations active, and both traded
// items set. Callers go on to use the stations and items without testing them again.
bool WorldAutopilot::FactoryUsable(const FactorySite& site) const {
    Factory* f = site.factory.Get();
    if (!f || !f->GetNode()->ActiveInHierarchy() || !site.fill || !site.product) return false;
    if (!site.fill->ActiveInHierarchy() || !site.product->ActiveInHierarchy()) return false;
    if (!f->tradeInfo.tradableItem || !f->tradeInfo.returningItem) return false;
    // The machine runs only with its worker at it.
    if (auto* planks = dynamic_cast<Factory_WoodToPlank*>(f)) return planks->DoesHaveWorker();
    return true;
}

int WorldAutopilot::StillNeeded(const std::string& item) const {
    // Can go below zero when more is carried or on the way than asked; callers compare with 0.
    // Example: 30 planks asked, 4 carried, 2 finished bundles and 7 wood inside at 3 wood for 1
    // plank make 30 - 4 - 2 - 2 = 22.
    int need = Amount(asked_, item) - Carried(item);
    // Products waiting at a factory, or material in it that will become them, are on the way.
    for (const FactorySite& site : factories_) {
        if (!FactoryUsable(site)) continue;
        const Factory& f = *site.factory;
        if (f.tradeInfo.returningItem->ItemName() == item) {
            // The lower bound of 1 keeps the division below defined if a trade count is 0. The
            // division drops an unfinished bundle: 7 items at 3 each are 2 bundles.
            const int perBundle = std::max(1, f.tradeInfo.tradeCount);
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
                // Rounded up to whole bundles, since part of one makes nothing: 5 products at 2 a
                // bundle need (5 + 1) / 2 = 3 bundles, and at 3 wood each that adds 9 wood to the
                // need.
                const int bundles =
                    (productsWanted + f.tradeInfo.returnCount - 1) / std::max(1, f.tradeInfo.returnCount);
                need += bundles * std::max(1, f.tradeInfo.tradeCount);
            }
        }
    }
    return need;
}

// ---- choosing ----

bool WorldAutopilot::Shunned(const Vec3& spot) const {
    const double now = Time::GameTimeAsDouble();
    // Spots are matched by place, within 10 cm, not by object, so whatever stands on a shunned
    // place is passed over until its time runs out.
    for (const auto& [where, until] : shunnedSpots_)
        if (until > now && Across(where, spot) < 0.1f) return true;
    return false;
}

// Looser than the distance at which Steer lets go: a pay goal stops at 0.45 m but counts as
// reached up to 0.8 m, so a small drift while stopping does not end the stay.
bool WorldAutopilot::AtGoal(const Goal& goal) const {
    PlayerController* player = provider_->GetPlayerController();
    return player && Across(player->GetNode()->Position(), goal.where) <= goal.arrive + 0.35f;
}

bool WorldAutopilot::StayAt(const Goal& goal) const {
    switch (goal.kind) {
        case Goal::Kind::Pay: {
            // A pay goal carries either an unlocker or a shelter, so one of the two lookups below
            // fills the list.
            std::vector<std::pair<std::string, int>> asks;
            bool asking = false;
            if (goal.unlocker) asking = Asks(*goal.unlocker, asks);
            for (const ShelterSite& shelter : shelters_)
                if (goal.shelter && shelter.demander == goal.shelter) asking = Asks(shelter, asks);
            // Staying is worth it while the place still asks and at least one of the asked items
            // is in the bag; otherwise the next decision is free to fetch more.
            if (!asking) return false;
            for (const auto& [item, n] : asks)
                if (Carried(item) > 0) return true;
            return false;
        }
        case Goal::Kind::Fill: {
            Factory* f = goal.factory.Get();
            if (!f || f->IsFull()) return false;
            const std::string& material = f->tradeInfo.tradableItem->ItemName();
            // With 10 wood asked, 25 carried and 12 needed for products, StillNeeded gives 10 - 25
            // + 12 = -3, and -3 + 25 - 10 brings back the 12.
            const int carried = Carried(material);
            // What the products still wanted take; the rest is kept for the unlock areas.
            const int forProducts = StillNeeded(material) + carried - Amount(asked_, material);
            // Unloading a bag clogged with material nobody asks for: all that is spare goes.
            if (goal.unload) return carried > Amount(asked_, material);
            // Stops once the products' share is in, so wood meant for an unlock area does not
            // follow it into the machine.
            return carried > 0 && forProducts > 0;
        }
        case Goal::Kind::Take: {
            Factory* f = goal.factory.Get();
            if (!f || RoomLeft() == 0) return false;
            const std::string& product = f->tradeInfo.returningItem->ItemName();
            // Waits at the station while goods lie there or are still being made, and leaves as
            // soon as the carried amount covers the ask or the bag is full.
            const bool wanted = Amount(asked_, product) > Carried(product);
            return wanted && (f->proccessedCount > 0 || f->itemsCount > 0 || f->IsProccessing());
        }
        case Goal::Kind::Lead: {
            Savior* savior = provider_->GetSavior<Savior>();
            return savior && savior->DoesHaveSurvivor();
        }
        case Goal::Kind::Collect: {
            WorkerResourceStorage* w = goal.storage.Get();
            // Leaves when the bag is full, the stock is empty or the need is met, whichever comes
            // first.
            if (!w || RoomLeft() == 0 || !w->demandInfo.item) return false;
            return w->Stock() > 0 && StillNeeded(w->demandInfo.item->ItemName()) > 0;
        }
        default:
            return false;
    }
}

// Ranks above feeding, fetching and paying, so a half-finished exchange is not dropped because
// another goal has become attractive. The whole goal is copied, which carries the unload flag
// along.
bool WorldAutopilot::ChooseStay(Goal& goal) {
    // Standing at a pad or a station that is still taking or giving: stay until it is done.
    if (goal_.kind == Goal::Kind::Pay || goal_.kind == Goal::Kind::Fill || goal_.kind == Goal::Kind::Take ||
        goal_.kind == Goal::Kind::Collect) {
        if (AtGoal(goal_) && StayAt(goal_)) {
            goal = goal_;
            return true;
        }
    }
    return false;
}

// Comes first in Decide: while a survivor follows, the other work waits until it has been brought
// to its place. Returns false when there is no fitting workplace, and the bot goes on with
// something else.
bool WorldAutopilot::ChooseLead(Goal& goal) {
    Savior* savior = provider_->GetSavior<Savior>();
    if (!savior || !savior->DoesHaveSurvivor()) return false;
    Survivor* survivor = savior->Survivor();
    if (!survivor) return false;
    // Where it will work: the factory its place was freed for, or the storage of its kind.
    const std::string& type = survivor->SurvivorType();
    if (type == "FactoryWorker") {
        // 0 stands for no particular factory, so the first active one in the list is taken; any
        // other number has to match FactoryNumber.
        int number = 0;
        if (const Unlocker_Survivor* u = survivor->unlocker.Get())
            if (auto* place = u->GetNode()->GetComponentInParent<SurvivorPlace_FactoryWorker>())
                number = place->factoryNumber;
        for (const FactorySite& site : factories_) {
            Factory* f = site.factory.Get();
            if (!f || !f->GetNode()->ActiveInHierarchy() || (number != 0 && f->FactoryNumber() != number))
                continue;
            goal.kind = Goal::Kind::Lead;
            goal.where = site.fill->Position();
            goal.arrive = 0.4f;
            goal.factory = site.factory;
            goal.what = "leading a survivor to " + PathOf(f->GetNode());
            return true;
        }
        return false;
    }
    // Other survivors belong to a storage whose workerKey equals their type; the way leads to its
    // unload station.
    for (const auto& w : storages_) {
        if (!w || w->workerKey != type || !w->GetNode()->ActiveInHierarchy()) continue;
        goal.kind = Goal::Kind::Lead;
        goal.where = w->storageUnLoadStation->GetNode()->Position();
        goal.arrive = 0.4f;
        goal.storage = w;
        goal.what = "leading a survivor to " + PathOf(w->GetNode());
        return true;
    }
    return false;
}

// A bridge is ready to build when its unlocker is unlocked but the bridge does not stand yet.
// Walking onto the trigger's node is all this goal does; HasBridgeBuilt ends it.
bool WorldAutopilot::ChooseBuild(Goal& goal) {
    for (const auto& b : bridges_) {
        if (!b || !b->GetNode()->ActiveInHierarchy() || b->HasBridgeBuilt()) continue;
        if (!b->unlocker->Data().IsUnlocked()) continue;
        Node* spot = b->simpleTrigger->GetNode();
        if (!spot->ActiveInHierarchy() || Shunned(spot->Position())) continue;
        goal.kind = Goal::Kind::Build;
        goal.where = spot->Position();
        goal.arrive = 0.4f;
        goal.bridge = b;
        goal.what = "building " + PathOf(b->GetNode());
        return true;
    }
    return false;
}

bool WorldAutopilot::ChooseCollect(Goal& goal) {
    if (RoomLeft() == 0) return false;
    for (const auto& w : storages_) {
        if (!w || !w->GetNode()->ActiveInHierarchy() || !w->DoesHaveWorker() || !w->demandInfo.item) continue;
        Node* station = w->storageUnLoadStation->GetNode();
        if (!station->ActiveInHierarchy() || Shunned(station->Position())) continue;
        const std::string& item = w->demandInfo.item->ItemName();
        const int need = StillNeeded(item);
        // Waits for a load worth the walk, but not for more than is needed: with 12 needed a stock
        // of 4 is left alone, while with 3 needed a stock of 3 is fetched.
        if (need <= 0 || w->Stock() < std::min(need, kWorthwhile)) continue;
        goal.kind = Goal::Kind::Collect;
        goal.where = station->Position();
        goal.arrive = 0.4f;
        goal.storage = w;
        goal.what = "collecting " + item + " from " + PathOf(w->GetNode());
        return true;
    }
    return false;
}

bool WorldAutopilot::ChooseFill(Goal& goal) {
    for (const FactorySite& site : factories_) {
        if (!FactoryUsable(site) || site.factory->IsFull() || Shunned(site.fill->Position())) continue;
        const Factory& f = *site.factory;
        const std::string& material = f.tradeInfo.tradableItem->ItemName();
        // Only material already in the bag counts here; gathering it is left to the harvest and
        // collect choices, which see the same need through StillNeeded.
        const int carried = Carried(material);
        if (carried == 0) continue;
        // Material beyond what the unlock areas ask is the factory's.
        const int forProducts = StillNeeded(material) + carried - Amount(asked_, material);
        if (forProducts <= 0) continue;
        // With 12 needed for products, room for 30 and 8 carried, the bot gathers on while the bag
        // has space, goes now if the bag is full, and would not go with a full bag holding only 3.
        const int room = f.MaxCapacity() - f.ItemsCount();
        // Walk there with the whole load the products need (or the factory takes), or a full back.
        // (A full bag is no reason to walk back with a handful picked up on the way.)
        if (carried < std::min({forProducts, room, 15}) && (RoomLeft() > 0 || carried < kWorthwhile))
            continue;
        goal.kind = Goal::Kind::Fill;
        goal.where = site.fill->Position();
        goal.arrive = 0.4f;
        goal.factory = site.factory;
        goal.what = "feeding " + PathOf(f.GetNode()) + " with " + material;
        return true;
    }
    return false;
}

// The last resort when fewer than 5 places are free and no other choice has come up: spare
// material goes into a factory although no product is wanted, to make room. With 18 wood carried
// and 10 asked, 8 are spare.
bool WorldAutopilot::ChooseUnload(Goal& goal) {
    if (RoomLeft() >= kWorthwhile) return false;
    for (const FactorySite& site : factories_) {
        if (!FactoryUsable(site) || site.factory->IsFull() || Shunned(site.fill->Position())) continue;
        const std::string& material = site.factory->tradeInfo.tradableItem->ItemName();
        if (Carried(material) - Amount(asked_, material) <= 0) continue;
        goal.kind = Goal::Kind::Fill;
        // Tells StayAt to go by what is spare; the ordinary fill rule would see no wanted products
        // and end the stay at once.
        goal.unload = true;
        goal.where = site.fill->Position();
        goal.arrive = 0.4f;
        goal.factory = site.factory;
        goal.what = "unloading spare " + material + " into " + PathOf(site.factory->GetNode());
        return true;
    }
    return false;
}

// Decide asks twice. The first time, before harvesting, only a worthwhile number of finished goods
// counts; the second time, with waitForWork, when there is nothing to harvest, a machine still at
// work or a single finished bundle is reason enough.
bool WorldAutopilot::ChooseTake(Goal& goal, bool waitForWork) {
    if (RoomLeft() == 0) return false;
    for (const FactorySite& site : factories_) {
        if (!FactoryUsable(site) || Shunned(site.product->Position())) continue;
        const Factory& f = *site.factory;
        const std::string& product = f.tradeInfo.returningItem->ItemName();
        const int wanted = Amount(asked_, product) - Carried(product);
        if (wanted <= 0) continue;
        // Counted in products, not bundles. With 12 wanted and 3 waiting the first pass declines,
        // since 3 is below 5; with 2 wanted and 2 waiting it goes.
        const int waiting = f.proccessedCount * f.tradeInfo.returnCount;
        const bool working = f.itemsCount > 0 || f.isProccessing;
        if (waiting < std::min(wanted, kWorthwhile) && !(waitForWork && (working || waiting > 0))) continue;
        goal.kind = Goal::Kind::Take;
        goal.where = site.product->Position();
        goal.arrive = 0.4f;
        goal.factory = site.factory;
        goal.what = "taking " + product + " from " + PathOf(f.GetNode());
        return true;
    }
    return false;
}

// Finds the nearest place worth paying. Without `partial`, a place qualifies when each asked item
// is either carried in full or no longer needed, or when the bag is full; with it, carrying any
// asked item will do.
bool WorldAutopilot::ChoosePay(Goal& goal, bool partial) {
    PlayerController* player = provider_->GetPlayerController();
    const Vec3 at = player->GetNode()->Position();
    std::vector<std::pair<std::string, int>> asks;
    float best = 1e9f;
    // Pays this place when it is worth the walk; keeps the nearest such.
    auto consider = [&](const Vec3& where, const std::string& name, Goal candidate) {
        if (Shunned(where)) return;
        bool carriesSome = false, ready = true;
        // For an ask of 20 Wood and 5 Stone with just 20 Wood carried, the place is not ready as
        // long as stone is still needed, so the stone is fetched first if there is room.
        for (const auto& [item, left] : asks) {
            const int carried = Carried(item);
            if (carried > 0) carriesSome = true;
            // Ready when it can be paid in full now, or nothing more of it is coming.
            if (carried < left && StillNeeded(item) > 0) ready = false;
        }
        if (!carriesSome) return;
        if (!ready && !partial && RoomLeft() > 0) return;
        const float d = Across(at, where);
        if (d >= best) return;
        best = d;
        // Replaces the whole goal, which also wipes anything an earlier chooser left in it; the
        // fields common to all pay goals are then filled in.
        goal = candidate;
        goal.kind = Goal::Kind::Pay;
        goal.where = where;
        goal.arrive = 0.45f;
        std::string list;
        for (const auto& [item, left] : asks)
            list += (list.empty() ? "" : ", ") + std::to_string(left) + " " + item;
        goal.what = "paying " + name + " (asks " + list + ")";
    };
    // `consider` reads the shared `asks` list, so Asks has to run right before it for the same
    // place.
    for (const auto& u : unlockers_) {
        if (!u || !Asks(*u, asks)) continue;
        Goal candidate;
        candidate.unlocker = u;
        consider(u->GetNode()->Position(), PathOf(u->GetNode()), candidate);
    }
    for (const ShelterSite& shelter : shelters_) {
        if (!shelterInPlay_ || !Asks(shelter, asks)) continue;
        Goal candidate;
        candidate.shelter = shelter.demander;
        consider(shelter.station->Position(), PathOf(shelter.demander->GetNode()), candidate);
    }
    // `best` moves from its starting value only when a place was accepted, so this tells whether
    // `goal` was set.
    return best < 1e9f;
}

// Picks the nearest standing target whose item is still needed. A full bag ends the search, since
// nothing more could be carried.
bool WorldAutopilot::ChooseHarvest(Goal& goal) {
    if (RoomLeft() == 0) return false;
    PlayerController* player = provider_->GetPlayerController();
    const Vec3 at = player->GetNode()->Position();
    const double now = Time::GameTimeAsDouble();
    // Keep at the target in hand while it stands and is still wanted.
    if (goal_.kind == Goal::Kind::Harvest && goal_.resource && goal_.resource->IsDamagable()) {
        // Without this the choice would be made again at each decision, and the bot could turn
        // away from a half-felled tree when another one became the nearest.
        for (const Resource& r : resources_)
            if (r.damagable == goal_.resource && StillNeeded(r.item) > 0) {
                goal = goal_;
                return true;
            }
    }
    const Resource* pick = nullptr;
    float best = 1e9f;
    for (const Resource& r : resources_) {
        if (!r.damagable || !r.node || !r.node->ActiveInHierarchy() || !r.damagable->IsDamagable()) continue;
        // Targets given up a short while ago are skipped until their time has passed, so the bot
        // does not return at once to one it cannot reach or hit.
        if (r.shunnedUntil > now || StillNeeded(r.item) <= 0) continue;
        const float d = Across(at, r.node->Position());
        if (d < best) {
            best = d;
            pick = &r;
        }
    }
    if (!pick) return false;
    const Vec3 p = pick->node->Position();
    goal.kind = Goal::Kind::Harvest;
    // Stand on the near side, at arm's length.
    Vec3 toward = at - p;
    toward.y = 0.f;
    const float length = std::sqrt(toward.x * toward.x + toward.z * toward.z);
    // The spot lies 1.3 m from the target on the line to the player: for a tree at x = 10 and a
    // player at x = 4 that is x = 8.7. A player right on the centre gives no direction, and the
    // centre itself is used instead of dividing by zero.
    goal.where = length > 1e-3f ? p + toward / length * (kHarvestReach - 0.2f) : p;
    goal.arrive = 0.3f;
    goal.resource = pick->damagable;
    goal.what = "harvesting " + pick->item + " at " + PathOf(pick->node.Get());
    return true;
}

// Starts only while an item listed in zombieRewards_ is still needed. The nearest living zombie of
// any spawner is preferred; without one the bot waits by a spawner.
bool WorldAutopilot::ChooseHunt(Goal& goal) {
    bool wanted = false;
    for (const std::string& item : zombieRewards_)
        if (StillNeeded(item) > 0) wanted = true;
    if (!wanted) return false;
    PlayerController* player = provider_->GetPlayerController();
    const Vec3 at = player->GetNode()->Position();
    const Zombie* nearest = nullptr;
    float best = 1e9f;
    for (const auto& sp : spawners_) {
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
    // Set before it is certain that a goal is found. When no spawner fits either, the function
    // returns false with this kind left behind, and Decide clears or overwrites it.
    goal.kind = Goal::Kind::Hunt;
    if (nearest) {
        // The gun sight reaches 9 m: close in to about half of it and let the gun work.
        goal.where = nearest->GetNode()->Position();
        goal.arrive = 4.5f;
        goal.what = "hunting zombies";
        return true;
    }
    // None about: wait by the nearest spawner whose ground is open.
    const AttackablesSpawner* spawner = nullptr;
    for (const auto& sp : spawners_) {
        if (!sp || !sp->GetNode()->ActiveInHierarchy() || Shunned(sp->GetNode()->Position())) continue;
        const float d = Across(at, sp->GetNode()->Position());
        if (d < best) {
            best = d;
            spawner = sp.Get();
        }
    }
    // `best` still has its starting value when no zombie was found, so the loop above compared the
    // spawners among themselves.
    if (!spawner) return false;
    goal.where = spawner->GetNode()->Position();
    goal.arrive = 3.f;
    goal.what = "waiting for zombies at " + PathOf(spawner->GetNode());
    return true;
}

// Drops a goal that has run for 30 seconds without progress and bars its place or target for
// another 30, so that the choosers that follow in Decide turn to something else.
void WorldAutopilot::GiveUpIfGettingNowhere() {
    const double now = Time::GameTimeAsDouble();
    // The later of the two times counts: a goal taken at 100 s with progress at 110 s is given up
    // at 140 s, not at 130 s.
    if (goal_.kind == Goal::Kind::None || now - std::max(goalSince_, lastProgress_) < kGoalPatience) return;
    switch (goal_.kind) {
        case Goal::Kind::Harvest:
            for (Resource& r : resources_)
                if (r.damagable == goal_.resource) r.shunnedUntil = now + 30.0;
            break;
        case Goal::Kind::Pay:
        case Goal::Kind::Fill:
        case Goal::Kind::Take:
        case Goal::Kind::Collect:
        case Goal::Kind::Build:
            // Entries whose time is over are removed whenever a new one is added, which keeps the
            // list short.
            std::erase_if(shunnedSpots_, [now](const auto& s) { return s.second <= now; });
            shunnedSpots_.emplace_back(goal_.where, now + 30.0);
            break;
        default:
            // Leading a survivor and waiting for zombies have nothing else to turn to.
            return;
    }
    if (settings_.narrate)
        std::printf("autopilot: %8.2f s  getting nowhere %s; trying something else\n", now, doing_.c_str());
    // The goal has to be emptied as well: ChooseStay and ChooseHarvest hold on to goal_ without
    // looking at the shunned marks.
    goal_ = Goal{};
    route_.clear();
}

// Asks the choosers in order of rank, and the first that returns true wins. Leading and building
// come first, then a stay already begun, then deliveries and pick-ups that pay off now, then
// gathering, and at the end waiting, part payments and unloading.
void WorldAutopilot::Decide() {
    GiveUpIfGettingNowhere();
    Goal goal;
    const bool chosen = ChooseLead(goal) || ChooseBuild(goal) || ChooseStay(goal) || ChooseFill(goal) ||
                        ChooseTake(goal, false) || ChooseCollect(goal) || ChoosePay(goal, false) ||
                        ChooseHarvest(goal) || ChooseTake(goal, true) || ChooseHunt(goal) ||
                        ChoosePay(goal, true) || ChooseUnload(goal);
    // A chooser that returned false may have written part of the goal, as ChooseHunt does, so it
    // is reset to the empty goal.
    if (!chosen) goal = Goal{};
    // Only a different goal drops the route and starts the patience clock again; choosing the same
    // one at each decision must not keep renewing goalSince_.
    if (!goal.Same(goal_)) {
        // A bridge just built: new ground to walk on.
        if (goal_.kind == Goal::Kind::Build && goal_.bridge && goal_.bridge->HasBridgeBuilt())
            resurveyAt_ = Time::GameTimeAsDouble() + 1.5;
        route_.clear();
        nextRoute_ = 0.0;
        goalSince_ = Time::GameTimeAsDouble();
        // Starts the hit watch for the new target: damage is measured from its present hit points,
        // and besideTarget_ makes the patience clock begin on arrival instead of during the walk.
        if (goal.kind == Goal::Kind::Harvest) {
            lastHP_ = goal.resource ? goal.resource->CurrentHP() : 0.f;
            lastHit_ = Time::GameTimeAsDouble();
            besideTarget_ = false;
        }
    }
    // Worked out before goal_ and doing_ are overwritten. The text is compared too, so a falling
    // price is narrated although the goal is the same.
    const bool changed = !goal.Same(goal_) || (chosen ? goal.what : std::string("nothing to do")) != doing_;
    goal_ = goal;
    doing_ = chosen ? goal.what : std::string("nothing to do");
    if (settings_.narrate && changed)
        std::printf("autopilot: %8.2f s  %s, carrying %d of %d\n", Time::GameTimeAsDouble(), doing_.c_str(),
                    PlayerResourceCount::Value(), PlayerMaxCapacity::Value());
}

// ---- walking ----

void WorldAutopilot::Steer() {
    // Moves one step toward goal_, in this order: nothing to do, beside a harvest target, arrived,
    // joystick not connected, then route and push.
    PlayerController* player = provider_->GetPlayerController();
    const Vec3 at = player->GetNode()->Position();
    const double now = Time::GameTimeAsDouble();
    if (goal_.kind == Goal::Kind::None) {
        LetGo();
        return;
    }

    if (goal_.kind == Goal::Kind::Harvest) {
        Damagable* target = goal_.resource.Get();
        if (!target) return LetGo();
        const Vec3 p = target->GetNode()->Position();
        const float d = Across(at, p);
        // The map keeps a margin round trees and rocks, so the open cell nearest the harvest spot
        // may lie a little farther out than arm's length; from the route's end the swing still
        // reaches within the scan.
        const bool routeDone =
            !route_.empty() && routeStep_ + 1 >= route_.size() && Across(at, route_.back()) < 0.35f;
        if (d <= kHarvestReach + 0.15f || (routeDone && d <= kSwingSight)) {
            // Standing by it: the swings come by themselves. If its hit points stop falling, the
            // player is not facing it: a short push toward it turns the player round.
            const float hp = target->CurrentHP();
            // The wait for a first hit is timed from arrival, so a long walk does not use up the
            // patience.
            if (!besideTarget_) {
                besideTarget_ = true;
                lastHarm_ = now;
            }
            // Each loss of hit points restarts both clocks: lastHit_, which spaces the pushes, and
            // lastHarm_, which measures the patience.
            if (hp < lastHP_) {
                lastHP_ = hp;
                lastHit_ = now;
                lastHarm_ = now;
            }
            if (now - lastHarm_ > kHarvestPatience) {
                // Standing by it and no swing lands: try another for a while.
                for (Resource& r : resources_)
                    if (r.damagable == goal_.resource) r.shunnedUntil = now + 30.0;
                if (settings_.narrate)
                    std::printf("autopilot: %8.2f s  no swing lands on %s; trying another\n", now,
                                PathOf(target->GetNode()).c_str());
                goal_ = Goal{};
                route_.clear();
                return LetGo();
            }
            // Keeps a push going over several frames; the first call to Hold only puts the finger
            // down, so a single call would not move the player.
            if (now < nudgeUntil_) {
                Hold(p - at, 0.35f);
                return;
            }
            // After 2 seconds without damage a push of 0.12 s begins. Setting lastHit_ spaces the
            // pushes at least 2 seconds apart, while lastHarm_ is left alone, so pushing does not
            // put off giving up after 8 seconds.
            if (now - lastHit_ > 2.0) {
                lastHit_ = now;
                nudgeUntil_ = now + 0.12;
                Hold(p - at, 0.35f);
                return;
            }
            LetGo();
            return;
        }
        besideTarget_ = false;
    } else if (Across(at, goal_.where) <= goal_.arrive) {
        LetGo();
        return;
    }

    // The game has the joystick (a camera shot, the shelter's show): wait with the finger up.
    if (!player->InputConnected()) {
        LetGo();
        // Standing still here is no sign of an obstacle, so the watch for being blocked starts
        // afresh; otherwise the ground ahead would be closed as soon as control came back.
        lastSpot_ = at;
        lastSpotTime_ = now;
        return;
    }
    if (route_.empty() || now >= nextRoute_) {
        nextRoute_ = now + kRouteEvery;
        bool routed = map_.Route(at, goal_.where, route_);
        if (!routed && closedSpots_ > 0) {
            // The spots closed on the way may have walled the player in: start from a fresh map.
            closedSpots_ = 0;
            map_.Build(engine_.Scenes().ActiveScene(), kClearance);
            routed = map_.Route(at, goal_.where, route_);
        }
        if (!routed) {
            route_.clear();
            char spot[64];
            std::snprintf(spot, sizeof spot, " (%.1f, %.1f)", goal_.where.x, goal_.where.z);
            // Kept with its time so that CheckProgress can name it if the run gets stuck soon
            // after.
            unreachable_ = "no way from " + Where() + " to" + spot + " for " + goal_.what;
            if (settings_.narrate)
                std::printf("autopilot: %8.2f s  %s; the map has %d of %d cells open, here %s\n", now,
                            unreachable_.c_str(), map_.OpenCells(), map_.Cells(),
                            map_.Open(at) ? "open" : "closed");
            unreachableAt_ = now;
            // No way there: a harvest target is given up for a while, anything else waits.
            if (goal_.kind == Goal::Kind::Harvest) {
                for (Resource& r : resources_)
                    if (r.damagable == goal_.resource) r.shunnedUntil = now + 20.0;
            } else {
                std::erase_if(shunnedSpots_, [now](const auto& s) { return s.second <= now; });
                shunnedSpots_.emplace_back(goal_.where, now + 10.0);
            }
            // With the goal empty, the following ticks do nothing until the next decision, which
            // then finds the target or spot shunned.
            goal_ = Goal{};
            LetGo();
            return;
        }
        // A new route starts at its first point; the loop below at once skips points the player is
        // already close to.
        routeStep_ = 0;
    }
    while (routeStep_ + 1 < route_.size() && Across(at, route_[routeStep_]) < 0.35f) ++routeStep_;
    // The route may end at the open cell nearest the goal, short of it: the last steps are
    // straight on.
    const bool routeDone = routeStep_ + 1 >= route_.size() && Across(at, route_.back()) < 0.35f;
    const Vec3 next = routeDone ? goal_.where : route_[routeStep_];
    // Full push from 2 m out, then falling with the distance: 1.2 m gives 0.6, and under 0.8 m it
    // stays at 0.4, so the player does not stall short of the spot.
    const float toGoal = Across(at, goal_.where);
    // Slow down on the last metres so the stop ramp ends on the spot.
    const float strength = std::clamp(toGoal / 2.f, 0.4f, 1.f);
    Hold(next - at, strength);

    // Walking into something the map did not know: close the spot and route again, lifting the
    // finger (a touch that began while the game held the player moves nothing until the next).
    if (Across(at, lastSpot_) > 0.4f) {
        // More than 0.4 m from the last noted place counts as moving, so the place and its time
        // are noted anew.
        lastSpot_ = at;
        lastSpotTime_ = now;
    } else if (now - lastSpotTime_ > 1.5) {
        Vec3 ahead = next - at;
        ahead.y = 0.f;
        const float l = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
        if (l > 1e-3f) {
            // Whatever stands there (a worker at its storage, a wall the map missed) is given a
            // wide berth.
            map_.Close(at + ahead / l * 0.9f, 0.7f);
        }
        // A count above 0 tells the routing step that a failure may come from these closed spots
        // and that a fresh map is worth one more try.
        ++closedSpots_;
        lastSpotTime_ = now;
        route_.clear();
        LetGo();
    }
}

// Returns true when the frame belongs to the tap, including frames spent lifting the finger or
// waiting for the pointer, and false when Steer may go on.
bool WorldAutopilot::TapReward() {
    const double now = Time::GameTimeAsDouble();
    if (now < nextTap_) return false;
    for (const auto& panel : taskPanels_) {
        if (!panel || !panel->rewardObject || !panel->rewardObject->ActiveInHierarchy()) continue;
        std::vector<Button*> buttons;
        panel->rewardObject->GetComponentsInChildren(buttons, false);
        for (Button* button : buttons) {
            auto* rect = button->GetComponent<RectTransform>();
            if (!button->IsInteractable() || !rect) continue;
            const Rect r = rect->ScreenRect();
            if (r.width <= 0.f || r.height <= 0.f) continue;
            // The finger comes off the joystick first.
            if (pressed_) {
                // Returns even if the release did not go through yet; pressed_ then stays set and
                // the next tick comes back here.
                LetGo();
                return true;
            }
            // The release just queued may still be running; the tap waits for an idle pointer.
            if (!pointer_.IsIdle()) return true;
            pointer_.Tap(r.Center());
            ++rewardsTapped_;
            // Leaves the panel a second to react, so the same button is not tapped again on each
            // frame.
            nextTap_ = now + 1.0;
            if (settings_.narrate)
                std::printf("autopilot: %8.2f s  tapping the reward at (%.0f, %.0f)\n", now, r.Center().x,
                            r.Center().y);
            return true;
        }
    }
    return false;
}

// Takes several frames to take effect: a call with the finger up only presses at the anchor, and a
// later call drags to the wanted point. It has to be repeated for as long as the push should
// follow its target.
void WorldAutopilot::Hold(Vec3 direction, float strength) {
    direction.y = 0.f;
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // A direction this short cannot be normalised, so it is treated as no push at all.
    if (length < 1e-4f) return LetGo();
    // The joystick maps screen right to world +x and screen up to world +z; a drag no longer
    // than the largest radius leaves the floating centre where it went down.
    const float radius = 0.12f * std::min(screen_.x, screen_.y);
    // On a 1080 by 1920 screen the radius is 129.6 pixels, so a full push drags about 127 pixels
    // from the anchor and a strength of 0.4 about 51.
    const glm::vec2 to = anchor_ + glm::vec2(direction.x, direction.z) / length * (radius * 0.98f * strength);
    if (!pointer_.IsIdle()) return;
    if (!pressed_) {
        pointer_.Press(anchor_);
        pressed_ = true;
        return;
    }
    pointer_.MoveTo(to);
}

// Does nothing while the pointer is busy and leaves pressed_ set, so callers repeat it on later
// ticks until the finger is up.
void WorldAutopilot::LetGo() {
    if (!pressed_ || !pointer_.IsIdle()) return;
    pointer_.Release();
    pressed_ = false;
}

// ---- progress ----

void WorldAutopilot::CheckProgress() {
    // Folds the state into one number and notes the time whenever it changes; the run is stuck
    // when it has stayed the same for settings_.patience or the time limit has passed.
    const double now = Time::GameTimeAsDouble();
    // Everything a player would count as getting somewhere: the level, what the areas still ask,
    // what is carried for them, what the factories hold and have made.
    // A fingerprint: unsigned, so its products wrap instead of overflowing.
    uint64_t mark = static_cast<uint64_t>(LevelNumber::Value()) * 1000003u;
    // Multiplying before each addition gives the entries different weights, so 2 then 3 and 3 then
    // 2 do not cancel out.
    for (const auto& [item, n] : asked_) mark = mark * 31u + static_cast<uint64_t>(n);
    // Only what is carried toward a need counts: a player harvesting on and on beside a tree
    // gets nowhere.
    for (const char* item : {"Wood", "WoodPlank", "Stone", "ZombieMeat", "Cash"}) {
        const int carried = Carried(item);
        // The carried amount is capped at what is useful. With 20 wood asked and no product
        // needing any, 25 carried gives StillNeeded = -5 and counts as 20; a 26th log leaves the
        // mark as it was.
        mark =
            mark * 37u + static_cast<uint64_t>(std::min(carried, std::max(0, StillNeeded(item) + carried)));
    }
    for (const FactorySite& site : factories_)
        if (site.factory)
            mark = mark * 41u + static_cast<uint64_t>(site.factory->itemsCount) * 101u +
                   static_cast<uint64_t>(site.factory->proccessedCount);
    // The first call has nothing to compare with, so it counts as progress and sets the starting
    // time.
    if (!hasProgressMark_ || mark != progressMark_) {
        hasProgressMark_ = true;
        progressMark_ = mark;
        lastProgress_ = now;
    }

    // The world is done when the screen says so.
    if (settings_.untilLevel <= 0 && finishedPanel_) {
        // When the panel exists it alone decides; while it is not active the run goes on to the
        // time checks below.
        if (finishedPanel_->IsActive()) {
            outcome_ = Outcome::Finished;
            verdict_ = "the world is finished: the screen says \"World finished\"";
            return;
        }
    } else if (settings_.untilLevel <= 0) {
        // Without that panel: when no unlock area anywhere is left locked
        bool anyLocked = false;
        for (const auto& u : unlockers_)
            if (u && !u->Data().IsUnlocked()) anyLocked = true;
        // ... and the shelter has reached the end of its table.
        std::vector<std::pair<std::string, int>> asks;
        for (const ShelterSite& shelter : shelters_)
            if (shelter.demander && Asks(shelter, asks)) anyLocked = true;
        // A scene without any unlock area has nothing locked either, and must not pass for a
        // finished world.
        if (!anyLocked && !unlockers_.empty()) {
            outcome_ = Outcome::Finished;
            verdict_ = "the world is finished: nothing is left locked and the shelter asks for nothing more";
            return;
        }
    }
    // The time limit ends the run even while progress is being made; before it, only a lack of
    // progress does.
    const bool late = now >= settings_.timeLimit;
    if (now - lastProgress_ < settings_.patience && !late) return;
    outcome_ = Outcome::Stuck;
    std::string why;
    if (late) {
        why = "not finished within " + MinutesAndSeconds(settings_.timeLimit) + " while " + doing_;
    } else if (goal_.kind == Goal::Kind::None) {
        // Say what is still locked and what it waits for.
        std::string waiting;
        for (const auto& u : unlockers_) {
            if (!u || u->Data().IsUnlocked()) continue;
            const UnlockerData& data = u->Data();
            std::string line = PathOf(u->GetNode());
            // For each locked area the first reason that fits is given: the level is too low, the
            // area is not active, or else what it asks with a word on why an item cannot be had.
            if (LevelNumber::Value() < data.unlockLevel)
                line += " waits for level " + std::to_string(data.unlockLevel);
            else if (!u->GetNode()->ActiveInHierarchy())
                line += " is not out yet";
            else {
                std::vector<std::pair<std::string, int>> asks;
                Asks(*u, asks);
                std::string list;
                for (const auto& [item, left] : asks) {
                    const std::string whyNot = WhyNot(item);
                    list += (list.empty() ? "" : ", ") + std::to_string(left) + " " + item +
                            (whyNot.empty() ? "" : " (" + whyNot + ")");
                }
                line += " asks " + list;
            }
            waiting += (waiting.empty() ? "" : "; ") + line;
        }
        for (const ShelterSite& shelter : shelters_) {
            std::vector<std::pair<std::string, int>> asks;
            if (!Asks(shelter, asks)) continue;
            std::string list;
            for (const auto& [item, left] : asks) {
                const std::string whyNot = WhyNot(item);
                list += (list.empty() ? "" : ", ") + std::to_string(left) + " " + item +
                        (whyNot.empty() ? "" : " (" + whyNot + ")");
            }
            waiting += (waiting.empty() ? "" : "; ") + PathOf(shelter.demander->GetNode()) + " asks " + list;
        }
        why = "nothing left to do at level " + std::to_string(LevelNumber::Value()) +
              (waiting.empty() ? std::string() : ": " + waiting);
        // A failed route is mentioned only if it happened within the patience time, since an older
        // one says little about why the run stopped now.
        if (unreachableAt_ >= 0.0 && now - unreachableAt_ < settings_.patience) why += "; " + unreachable_;
    } else {
        why = "no progress while " + goal_.what;
        if (unreachableAt_ >= 0.0 && now - unreachableAt_ < settings_.patience) why += "; " + unreachable_;
    }
    char head[96];
    std::snprintf(head, sizeof head, "no progress for %.0f s at %s: ", now - lastProgress_, Where().c_str());
    verdict_ = head + why;
}

// ---- words ----

std::string WorldAutopilot::Where() const {
    PlayerController* player = provider_ ? provider_->GetPlayerController() : nullptr;
    if (!player) return "nowhere";
    const Vec3 p = player->GetNode()->Position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.z);
    return text;
}

// An empty answer means that some source for the item is in play; otherwise the text says why not.
// Zombies are checked first, then trees and rocks, then factories.
std::string WorldAutopilot::WhyNot(const std::string& item) const {
    if (std::find(zombieRewards_.begin(), zombieRewards_.end(), item) != zombieRewards_.end()) {
        for (const auto& sp : spawners_)
            if (sp && sp->GetNode()->ActiveInHierarchy()) return {};
        return "only zombies give it, and none come yet";
    }
    for (const Resource& r : resources_)
        if (r.item == item && r.node && r.node->ActiveInHierarchy()) return {};
    // Collects factories that make the item but cannot be used at present; a single usable one
    // ends the search with the empty answer.
    std::string factories;
    for (const FactorySite& site : factories_) {
        const Factory* f = site.factory.Get();
        if (!f || !f->tradeInfo.returningItem || f->tradeInfo.returningItem->ItemName() != item) continue;
        if (FactoryUsable(site)) return {};
        factories += (factories.empty() ? "" : ", ") + PathOf(f->GetNode());
    }
    if (!factories.empty()) return "made only by " + factories + ", which does not work yet";
    return "nothing here gives it";
}

// Climbs from the node to its root and puts each name in front, giving "Root/Child/Leaf"; a null
// node gives an empty path.
std::string WorldAutopilot::PathOf(const Node* node) {
    std::string path;
    for (const Node* n = node; n; n = n->Parent()) path = n->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// One line for each level reached, then how the run ended. It can be asked for at any time: while
// still playing it says "stopped" and names the current activity.
std::string WorldAutopilot::Report() const {
    std::string out;
    char line[128];
    for (const LevelTime& l : levels_) {
        std::snprintf(line, sizeof line, "autopilot: level %d at %.1f s of game time (%s)\n", l.level,
                      l.gameSeconds, MinutesAndSeconds(l.gameSeconds).c_str());
        out += line;
    }
    std::snprintf(line, sizeof line, "autopilot: %s after %.1f s of game time (%s): ",
                  outcome_ == Outcome::Finished ? "finished"
                  : outcome_ == Outcome::Stuck  ? "stuck"
                                                : "stopped",
                  Time::GameTimeAsDouble(), MinutesAndSeconds(Time::GameTimeAsDouble()).c_str());
    out += line;
    // Appended to the string instead of going through `line`, because a verdict listing many areas
    // can be longer than that buffer.
    out += verdict_.empty() ? "still " + doing_ : verdict_;
    out += "\n";
    return out;
}

}  // namespace holdout
