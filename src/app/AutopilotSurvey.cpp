/*
 * Gathers the components the autopilot plays by from every root of a scene, then turns the raw
 * finds into the survey's lists of Refs. Trees and rocks become resources named by the item they
 * yield, and factories are joined to their two pads through the station's _value. Finds that lack
 * a needed part are left out, so readers of the lists need not check for it at survey time. The
 * walking map is laid last.
 */
#include "app/AutopilotSurvey.h"

#include "combat/Damagable_NormalTree.h"
#include "combat/Damagable_Rock.h"
#include "economy/Factory.h"
#include "economy/FactoryFillStation.h"
#include "economy/FactoryProductStation.h"
#include "economy/ShelterResourceDemander.h"
#include "economy/ShelterStation.h"
#include "inventory/InventoryItemTypes.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "tasks/GameTaskUIHandler.h"
#include "ui/AwayEarningsPanel.h"
#include "ui/WorldFinishedPanel.h"
#include "workers/WorkerResourceStorage.h"
#include "world/BridgeGraphicHandler.h"
#include "world/Unlocker_Base.h"
#include "zombies/AttackablesSpawner.h"

namespace holdout {

void AutopilotSurvey::Take(const Scene& scene) {
    // Clearing ends the life of the old entries, so a pointer or reference into these lists must
    // not be kept across a call. The two panels and zombieRewards are overwritten further down
    // instead.
    resources.clear();
    factories.clear();
    unlockers.clear();
    storages.clear();
    shelters.clear();
    bridges.clear();
    taskPanels.clear();
    spawners.clear();
    std::vector<Damagable_NormalTree*> trees;
    std::vector<Damagable_Rock*> rocks;
    std::vector<Factory*> foundFactories;
    std::vector<FactoryFillStation*> fills;
    std::vector<FactoryProductStation*> products;
    std::vector<Unlocker_Base*> foundUnlockers;
    std::vector<WorkerResourceStorage*> foundStorages;
    std::vector<ShelterStation*> shelterStations;
    std::vector<BridgeGraphicHandler*> foundBridges;
    std::vector<GameTaskUIHandler*> panels;
    std::vector<AttackablesSpawner*> foundSpawners;
    std::vector<WorldFinishedPanel*> finishedPanels;
    std::vector<AwayEarningsPanel*> awayPanels;
    // The lists are shared by all roots, so this relies on each search adding to its list rather
    // than replacing it.
    for (const auto& root : scene.Roots()) {
        root->GetComponentsInChildren(awayPanels, true);
        root->GetComponentsInChildren(finishedPanels, true);
        root->GetComponentsInChildren(foundSpawners, true);
        root->GetComponentsInChildren(panels, true);
        root->GetComponentsInChildren(foundBridges, true);
        root->GetComponentsInChildren(shelterStations, true);
        root->GetComponentsInChildren(foundStorages, true);
        root->GetComponentsInChildren(trees, true);
        root->GetComponentsInChildren(rocks, true);
        root->GetComponentsInChildren(foundFactories, true);
        root->GetComponentsInChildren(fills, true);
        root->GetComponentsInChildren(products, true);
        root->GetComponentsInChildren(foundUnlockers, true);
    }
    auto addResource = [&](Damagable* d, ScriptableInventoryItem* yield) {
        if (!yield) return;
        // The closing 0.0 is shunnedUntil: a new survey starts every resource without the wait it
        // had in the last one.
        resources.push_back({Ref<Damagable>(d), Ref<Node>(d->GetNode()), yield->ItemName(), 0.0});
    };
    for (auto* t : trees)
        if (t->inventoryItem) addResource(t, t->inventoryItem->ResourceInReturn());
    for (auto* r : rocks)
        if (r->inventoryItem) addResource(r, r->inventoryItem->ResourceInReturn());
    for (Factory* f : foundFactories) {
        FactorySite site{Ref<Factory>(f), {}, {}};
        // The scan does not stop at a match, so if several stations name the same factory the last
        // one found is its pad.
        for (auto* s : fills)
            if (s->_value.Get() == f) site.fill = Ref<Node>(s->GetNode());
        for (auto* s : products)
            if (s->_value.Get() == f) site.product = Ref<Node>(s->GetNode());
        // A factory with a fill pad but no product pad, or the reverse, gets no site.
        if (site.fill && site.product) factories.push_back(site);
    }
    for (Unlocker_Base* u : foundUnlockers) unlockers.push_back(Ref<Unlocker_Base>(u));
    // With several panels the first found counts; with none the Ref is emptied, so no panel from
    // an earlier scene lingers.
    finishedPanel =
        finishedPanels.empty() ? Ref<WorldFinishedPanel>() : Ref<WorldFinishedPanel>(finishedPanels[0]);
    awayPanel = awayPanels.empty() ? Ref<AwayEarningsPanel>() : Ref<AwayEarningsPanel>(awayPanels[0]);
    for (AttackablesSpawner* sp : foundSpawners) spawners.push_back(Ref<AttackablesSpawner>(sp));
    // Zombies drop meat and cash.
    zombieRewards = {"ZombieMeat"};
    for (GameTaskUIHandler* p : panels) taskPanels.push_back(Ref<GameTaskUIHandler>(p));
    for (BridgeGraphicHandler* b : foundBridges)
        if (b->simpleTrigger && b->unlocker) bridges.push_back(Ref<BridgeGraphicHandler>(b));
    // Entries follow stations, not demanders: two stations with one demander give two sites.
    for (ShelterStation* station : shelterStations)
        if (ShelterResourceDemander* d = station->_value.Get())
            shelters.push_back({Ref<ShelterResourceDemander>(d), Ref<Node>(station->GetNode())});
    for (WorkerResourceStorage* w : foundStorages)
        if (w->storageUnLoadStation) storages.push_back(Ref<WorkerResourceStorage>(w));
    LayMap(scene);
}

}  // namespace holdout
