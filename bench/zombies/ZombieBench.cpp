// What a fight costs a frame, headless (logic, physics, navigation; no drawing): zombies chasing
// and striking the player on a 60 x 60 m mesh while its shotgun fires, with item pickups flying
// to it all the while. Arg: the number of zombies; five pickups per zombie stay in flight.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/PlayerProvider.h"
#include "inventory/PlayerInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "pickups/ResourcePickup_AutoAbsorb.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieHPHandler.h"

namespace holdout {
namespace {

// The ground box is 1 m thick and centred at y = -0.5, so its top lies at y = 0, the height at
// which the player and the zombies are placed. The player's huge maxHP lets it take blows for the
// whole run.
std::string HordeScene() {
    return R"({ "nodes": [
      { "name": "Managers", "components": [
          { "type": "GameEventsManager", "zombieTouchedShieldEvent": {"asset": "events/ZombieTouchedShieldEvent"},
            "playerDamageEvent": {"asset": "events/PlayerDamageEvent"},
            "playerFootStepEvent": {"asset": "events/PlayerFootStepEvent"},
            "playerStartDamageEvent": {"asset": "events/PlayerStartDamageEvent"} },
          { "type": "GameResourceManager", "cash": {"asset": "values/Cash"}, "levelNumber": {"asset": "values/LevelNumber"},
            "playerMaxCapacity": {"asset": "values/PlayerMaxCapacity"},
            "playerResourceCount": {"asset": "values/PlayerResourceCount"}, "playerSpeed": {"asset": "values/PlayerSpeed"} },
          { "type": "TweenerHandler" } ] },
      { "name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -10], "rotation": [54.5, 0, 0],
        "components": [ { "type": "Camera", "fieldOfView": 40 } ] },
      { "template": "ui/Hud", "name": "Hud", "children": [
          { "name": "Splash", "layer": "UI", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "SplashHandler", "splashObject2DTemplate": {"template": "feedback/SplashObject2D"},
                "splashObject3DTemplate": {"template": "feedback/SplashObject3D"},
                "mainCanvasRect": {"component": "Hud#RectTransform"},
                "worldCamera": {"component": "MainCamera#Camera"}, "uiCamera": {"component": "MainCamera#Camera"} } ] } ] },
      { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider", "size": [60, 1, 60] },
                        { "type": "NavMeshSurface", "collectObjects": 0, "layerMask": ["Ground", "Obstacle"] } ] },
      { "template": "player/Player", "name": "Player", "position": [0, 0, 0],
        "overrides": { "PlayerHPHandler": { "maxHP": 1000000000 } } }
    ] })";
}

/// A save folder of the run's own, so that two runs at once never share a store; gone afterwards.
struct RunFolder {
    RunFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "holdout-bench-fight-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~RunFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_FightFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const int zombies = static_cast<int>(state.range(0));
    const int pickups = zombies * 5;
    Options options;
    options.headless = true;
    options.seed = 1;
    const RunFolder save;
    if (save.path.empty()) {
        state.SkipWithError("no save folder could be made");
        return;
    }
    options.saveDir = save.path;
    Game game(options);
    std::string error;
    if (!game.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.Assets().AddScene("Horde", HordeScene());
    if (!game.LoadScene("Horde", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.Frame();
    auto* provider = game.Assets().Get<PlayerProvider>("player/PlayerProvider");
    PlayerController* player = provider ? provider->GetPlayerController() : nullptr;
    const Template* zombieTemplate = game.Assets().GetTemplate("zombies/Zombie");
    auto* wood = game.Assets().Get<ScriptableInventoryItem>("items/Wood");
    if (!player || !zombieTemplate || !wood) {
        state.SkipWithError("the fight's pieces did not load");
        return;
    }
    // Zombies around the player, 3 to 7 m off, that cannot be shot dead; they stand up first.
    for (int i = 0; i < zombies; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(zombies);
        const float r = 3.f + 4.f * static_cast<float>(i % 5) / 4.f;
        Zombie* z = Zombie::Create(TemplateRef<Zombie>(zombieTemplate), nullptr,
                                   Vec3(r * std::sin(a), 0.f, r * std::cos(a)));
        if (z && z->hPHandler) z->hPHandler->DeathShotChances = {100}, z->hPHandler->maxHP = 1e9f;
    }
    auto* inventory = player->GetComponent<PlayerInventory>();
    // The pool's pickups, each listed once: those active are in flight. Kept aside, so that the
    // top-up (outside the timing) does not walk the whole scene and leave the caches cold.
    std::set<ResourcePickup_AutoAbsorb*> pooled;
    auto topUpPickups = [&] {
        int flying = 0;
        for (ResourcePickup_AutoAbsorb* p : pooled) flying += p->GetNode()->ActiveInHierarchy();
        for (int n = flying; n < pickups; ++n) {
            auto* p = ResourcePickup_AutoAbsorb::Create(wood->PickupTemplate(), inventory, true,
                                                        Random::Range(2.5f, 3.5f));
            if (!p) continue;
            pooled.insert(p);
            p->SendPickSplash(player->GetNode()->Position() +
                              Vec3(Random::Range(-20.f, 20.f), 1.f, Random::Range(-20.f, 20.f)));
        }
    };
    // Past the stand-up and into the fight.
    for (int i = 0; i < 240; ++i) {
        if (i % 10 == 0) topUpPickups();
        game.Frame();
    }
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frame % 10 == 0) topUpPickups();
        state.ResumeTiming();
        game.Frame();
    }
    int chasing = 0, striking = 0, onMesh = 0;
    for (const auto& root : game.GetEngine().Scenes().ActiveScene().Roots())
        if (auto* z = root->GetComponent<Zombie>()) {
            chasing += z->CurrentState() == z->chaseState.Get();
            striking += z->CurrentState() == z->attackState.Get();
            onMesh += z->Agent() && z->Agent()->IsOnNavMesh();
        }
    state.counters["chasing"] = chasing;
    state.counters["striking"] = striking;
    // Every zombie walks the mesh: none is left out of the crowd.
    state.counters["onMesh"] = onMesh;
    state.SetLabel(std::to_string(zombies) + " zombies, " + std::to_string(pickups) + " pickups");
}
BENCHMARK(BM_FightFrame)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// What a spawner's zombie costs the frame that makes it: the shipped template instantiated on the
// mesh (its creation and enable steps included), then destroyed between timings.
void BM_ZombieSpawn(benchmark::State& state) {
    Log::SetEcho(false);
    Options options;
    options.headless = true;
    options.seed = 1;
    options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-spawn").string();
    std::filesystem::remove_all(options.saveDir);
    Game game(options);
    std::string error;
    if (!game.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.Assets().AddScene("Horde", HordeScene());
    if (!game.LoadScene("Horde", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.Frame();
    const Template* zombieTemplate = game.Assets().GetTemplate("zombies/Zombie");
    if (!zombieTemplate) {
        state.SkipWithError("the zombie template did not load");
        return;
    }
    const TemplateRef<Zombie> ref(zombieTemplate);
    std::vector<Zombie*> made;
    int i = 0;
    for (auto _ : state) {
        const float a = 0.61803f * static_cast<float>(++i);
        made.push_back(Zombie::Create(ref, nullptr, Vec3(8.f * std::sin(a), 0.f, 8.f * std::cos(a))));
        if (made.size() == 10) {
            state.PauseTiming();
            for (Zombie* z : made)
                if (z) game.GetEngine().Destroy(z->GetNode());
            made.clear();
            game.Frame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ZombieSpawn)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
