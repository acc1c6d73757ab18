// What the field of view costs: 20 characters scanning among 300 trees (the authored tree, with
// its colliders, pointers and the detectors that claim what they see), one scan each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/RegisterCameraTypes.h"
#include "combat/CharacterFOV.h"
#include "combat/RegisterCombatTypes.h"
#include "core/RegisterCoreTypes.h"
#include "economy/RegisterEconomyTypes.h"
#include "feedback/RegisterFeedbackTypes.h"
#include "inventory/RegisterInventoryTypes.h"
#include "pickups/RegisterPickupTypes.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/particles/RegisterParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"

namespace holdout {
namespace {

// At 17 to a row these fill 17 full rows and 11 places of an 18th.
constexpr int kTargets = 300;
constexpr int kCharacters = 20;
// Trees on a 60 x 60 m field, 3.4 m apart; the characters walk among them.
constexpr float kSpacing = 3.4f;

// The whole world of the benchmark, with members declared in the order they depend on each other.
// If the scene fails to load, eyes stays empty, and the benchmark detects that by its count.
struct FieldWorld {
    std::unique_ptr<PreferencesStore> store = PreferencesStore::InMemory();
    std::unique_ptr<AssetDatabase> db;
    std::unique_ptr<JsonSceneSource> source;
    std::unique_ptr<Engine> engine;
    std::vector<CharacterFOV*> eyes;

    FieldWorld() {
        Log::SetEcho(false);
        RegisterCoreTypes();
        RegisterFeedbackTypes();
        RegisterPhysicsTypes();
        RegisterAnimationTypes();
        RegisterRenderTypes();
        RegisterParticleTypes();
        RegisterInventoryTypes();
        RegisterPickupTypes();
        RegisterEconomyTypes();
        RegisterCameraTypes();
        RegisterCombatTypes();
        // The active store is kept as a plain pointer, so the destructor clears it before the
        // store member itself is destroyed.
        PreferencesStore::SetActive(store.get());
        db = std::make_unique<AssetDatabase>(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
        // The scene exists only as text handed to the database, while the world/Tree template it
        // uses comes from the real assets folder.
        db->AddScene("Field", SceneJson());
        source = std::make_unique<JsonSceneSource>(*db);
        engine = std::make_unique<Engine>();
        engine->Scenes().SetSource(source.get());
        if (!engine->Scenes().LoadScene("Field")) {
            // Echo was turned off above; it goes back on so that the reason for the failure is
            // seen.
            Log::SetEcho(true);
            Log::Error(engine->Scenes().LastError());
            return;
        }
        // Runs one frame while the characters are still enabled, before they are collected and
        // switched off.
        engine->Frame(1.f / 60.f);
        // Looking at the roots is enough, because SceneJson puts each CharacterFOV directly on a
        // top-level node. Trees are roots as well and are passed over for having none.
        for (const auto& root : engine->Scenes().ActiveScene().Roots())
            if (auto* eye = root->GetComponent<CharacterFOV>()) {
                eye->SetEnabled(false);  // scanned by hand below, not on the timer
                eyes.push_back(eye);
            }
    }
    // Tears down in reverse order of use: the engine holds a pointer to the source, and the source
    // was built on the database.
    ~FieldWorld() {
        engine.reset();
        source.reset();
        db.reset();
        PreferencesStore::SetActive(nullptr);
    }

    static std::string SceneJson() {
        std::string nodes;
        const int perRow = 17;
        for (int i = 0; i < kTargets; ++i) {
            // The grid starts at -27 on both axes. Tree 20 is column 3 of row 1, at x -16.8 and z
            // -23.6; the last row lies at z 30.8.
            const float x = float(i % perRow) * kSpacing - 27.f, z = float(i / perRow) * kSpacing - 27.f;
            nodes += R"({ "template": "world/Tree", "name": "Tree)" + std::to_string(i) +
                     R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) + "] },\n";
        }
        // A fixed seed puts the characters in the same places on every run, so results can be
        // compared. It has to come before the first draw.
        Random::Seed(3);
        for (int i = 0; i < kCharacters; ++i) {
            const std::string name = "Eye" + std::to_string(i);
            // The draws happen in the order x, z, yaw; reordering them or adding one in between
            // changes the whole layout.
            const float x = Random::Range(-25.f, 25.f), z = Random::Range(-25.f, 25.f),
                        yaw = Random::Range(0.f, 360.f);
            // Neighbouring tree centres are 3.4 m apart along a row, about 4.8 m diagonally and
            // 6.8 m two places along, so a radius of 6 keeps each scan local. The detector refers
            // to the CharacterFOV on its own node by name, which is why each name is unique.
            nodes += R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 1, " +
                     std::to_string(z) + R"(], "rotation": [0, )" + std::to_string(yaw) +
                     R"(, 0], "components": [
                { "type": "CharacterFOV", "viewRadius": 6, "viewAngle": 140, "targetMask": ["Damagable"],
                  "obstacleMask": ["Obstacle"] },
                { "type": "DamagableDetector", "fOV": {"component": ")" +
                     name + R"(#CharacterFOV"} } ] })";
            // JSON allows no comma after the last element. The trees can all end with one only
            // because at least one character follows them.
            nodes += i + 1 < kCharacters ? ",\n" : "\n";
        }
        // The ground box is 1 high and centred at -0.5, so its top is at y 0, where the trees
        // stand. It reaches 35 m each way, past the last tree row.
        return R"({ "nodes": [ { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
                   "components": [ { "type": "BoxCollider", "size": [70, 1, 70] } ] },
                 )" +
               nodes + "] }";
    }
};

// One scan of every character: the cost the scan timers add at the moment they coincide.
void BM_FieldOfViewScan20CharactersOver300Targets(benchmark::State& state) {
    FieldWorld world;
    if (world.eyes.size() != kCharacters) {
        state.SkipWithError("the field did not load");
        return;
    }
    size_t seen = 0;
    for (auto _ : state) {
        // Scans every character first and adds up the results afterwards.
        for (CharacterFOV* eye : world.eyes) eye->FindVisibleTargets();
        // Reset each round, so the counter shows the total of one round. A target seen by two
        // characters counts twice.
        seen = 0;
        for (CharacterFOV* eye : world.eyes) seen += eye->visibleTargets().size();
        benchmark::DoNotOptimize(seen);
    }
    state.counters["visible"] = double(seen);
}
BENCHMARK(BM_FieldOfViewScan20CharactersOver300Targets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
