// The cost of flights: a frame of the game's splash driver with 1,000 pickups in flight and 100
// other splashes running, in the headless game with its own pickup and carrier templates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "feedback/Splash3DLerpers.h"
#include "feedback/SplashData.h"
#include "feedback/SplashHandler.h"
#include "feedback/SplashObject3D.h"
#include "inventory/PlayerInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "pickups/ResourcePickup_AutoAbsorb.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {

constexpr float kFrame = 1.f / 60.f;

const char* kScene = R"({ "nodes": [
    { "name": "Canvas", "components": [ { "type": "RectTransform", "sizeDelta": [1080, 1920] } ],
      "children": [ { "name": "Splash", "components": [ { "type": "SplashHandler",
          "splashObject2DTemplate": {"template": "feedback/SplashObject2D"},
          "splashObject3DTemplate": {"template": "feedback/SplashObject3D"},
          "mainCanvasRect": {"component": "Canvas#RectTransform"} } ] } ] },
    { "name": "Settings", "components": [ { "type": "SplashData3D", "durationRange": [0.4, 0.6],
        "lerpOffset": { "YAxis": { "offsetMultiplier": [1, 2], "offsetCurve": [[[0, 0, 4, 4], [0.5, 1, 0, 0], [1, 0, -4, -4]]] } } } ] },
    { "name": "Player", "position": [0, 0, -6], "components": [ { "type": "PlayerInventory" } ] } ] })";

/// The game started headless (as the executable starts it) on a small scene with the splash
/// driver and a walking collector.
class World {
public:
    World() {
        Log::SetEcho(false);
        Options options;
        options.headless = true;
        options.seed = 11;
        options.saveDir = saveDir.string();
        std::filesystem::remove_all(saveDir);
        game = std::make_unique<Game>(options);
        std::string error;
        ok = game->Start(error);
        if (!ok) return;
        game->Assets().AddScene("Bench", kScene);
        ok = game->LoadScene("Bench", error);
        game->Frame(kFrame);
    }
    ~World() {
        game.reset();
        std::filesystem::remove_all(saveDir);
    }
    Node* Root(const std::string& name) const {
        for (const auto& r : game->GetEngine().Scenes().ActiveScene().Roots())
            if (r->Name() == name) return r.get();
        return nullptr;
    }
    PlayerInventory* Player() const { return Root("Player")->GetComponent<PlayerInventory>(); }
    ScriptableInventoryItem* Wood() const {
        return game->Assets().Get<ScriptableInventoryItem>("items/Wood");
    }
    SplashData3D* Settings() const { return Root("Settings")->GetComponent<SplashData3D>(); }

    /// A reward pickup hopping out of a tree at a spot of the yard.
    ResourcePickup_AutoAbsorb* Reward(int i) {
        auto* p = ResourcePickup_AutoAbsorb::Create(Wood()->PickupTemplate(), Player(), true, 1.5f);
        p->AddToInventory(Player(), nullptr);
        p->SendPickSplash(
            glm::vec3(static_cast<float>(i % 20) - 10.f, 0.5f, static_cast<float>(i / 20 % 20)));
        return p;
    }
    /// A plain 3D splash (a station's item flying to a slot), `seconds` long.
    SplashObject3D* Plain(int i, float seconds) {
        SplashHandler* h = SplashHandler::Instance.Get();
        SplashData3D* data = Settings();
        data->SetGraphic(nullptr);
        SplashObject3D* carrier = h->Get3DSplashObject(data, nullptr);
        Node* n = carrier->GetNode();
        const glm::vec3 from(static_cast<float>(i % 10), 1, static_cast<float>(i / 10));
        h->StartSplash(
            {std::make_shared<SplashPosition_Vector3>(from, from + glm::vec3(0, 0, 4), seconds, n, data),
             std::make_shared<SplashScale_Vector3>(glm::vec3(1.f), glm::vec3(0.5f), seconds, n, data)},
            carrier);
        return carrier;
    }
    void WalkAndStep() {
        Node* player = Root("Player");
        player->Translate({0.01f, 0, 0});
        game->Frame(kFrame);
    }

    const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "holdout-bench-feedback";
    std::unique_ptr<Game> game;
    bool ok = false;
};

}  // namespace

// Every pickup stays in its absorb flight (position toward the walking player, rotation, scale)
// and every other splash keeps running: the steady cost of a busy frame.
static void BM_FrameWith1000PickupsInFlightAnd100Splashes(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    std::vector<ResourcePickup_AutoAbsorb*> pickups;
    for (int i = 0; i < 1000; ++i) {
        auto* p = ResourcePickup_AutoAbsorb::Create(w.Wood()->PickupTemplate(), w.Player(), true, 1.5f);
        p->GetNode()->SetPosition({static_cast<float>(i % 20) - 10.f, 0.2f, static_cast<float>(i / 20 % 20)});
        p->splashPos = p->GetNode()->Position();
        p->SendAbsorbSplash(w.Root("Player"), 1e6f, {});
        pickups.push_back(p);
    }
    for (int i = 0; i < 100; ++i) w.Plain(i, 1e6f);
    w.WalkAndStep();
    for (auto _ : state) w.WalkAndStep();
    state.counters["splashes"] = static_cast<double>(SplashHandler::Instance->splashPool.size());
}
BENCHMARK(BM_FrameWith1000PickupsInFlightAnd100Splashes)->Unit(benchmark::kMicrosecond);

// The same load churning as in play: real flight lengths (hop, wait, absorb); every pickup that
// arrives and every splash that ends is replaced in the same frame, so 1,000 pickups and 100
// splashes are always out, taken from warm pools.
static void BM_FrameWith1000PickupsChurning(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    std::vector<Ref<ResourcePickup_AutoAbsorb>> pickups;
    std::vector<Ref<SplashObject3D>> plains;
    int spawned = 0;
    auto topUp = [&] {
        for (auto& p : pickups)
            if (!p->GetNode()->ActiveSelf()) p = Ref<ResourcePickup_AutoAbsorb>(w.Reward(spawned++));
        while (pickups.size() < 1000) pickups.emplace_back(w.Reward(spawned++));
        for (auto& c : plains)
            if (!c->GetNode()->ActiveSelf()) c = Ref<SplashObject3D>(w.Plain(spawned++, 0.5f));
        while (plains.size() < 100) plains.emplace_back(w.Plain(spawned++, 0.5f));
    };
    for (int f = 0; f < 120; ++f) {
        topUp();
        w.WalkAndStep();
    }
    for (auto _ : state) {
        topUp();
        w.WalkAndStep();
    }
    state.counters["splashes"] = static_cast<double>(SplashHandler::Instance->splashPool.size());
}
BENCHMARK(BM_FrameWith1000PickupsChurning)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
