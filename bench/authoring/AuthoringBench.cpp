// What building authored trees costs: one Instantiate of a 10-node template (5 or 50 components),
// and loading a scene of 300 template instances (prepare, which checks by building, plus build).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/authoring/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace holdout {
namespace {

// The one data asset the parts point at: every BenchPart in the tree text names the same
// items/Wood, written with the value 3.
struct BenchItem : Asset {
    int value = 0;
    static void Describe(Schema<BenchItem>& s) { s.Field("value", &BenchItem::value); }
};

// Field mix of a typical game component: numbers, a flag, text, a vector, node and component
// references, a list of references and a data asset.
struct BenchPart : Component {
    // Has to match the "type" value in the text that Tree writes, and the part after # in its
    // component references.
    static constexpr const char* kTypeName = "BenchPart";
    float maxHP = 0, reviveTime = 0;
    int reward = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.f};
    Ref<Node> graphic;
    Ref<BenchPart> next;
    std::vector<Ref<Node>> parts;
    // Null until the "item" field is read from {"asset": "items/Wood"}, which stands for
    // data/items/Wood.json without the data folder and the extension.
    BenchItem* item = nullptr;
    void OnEnable() override {}
    // The keys here are the spellings used in Tree's JSON and in the scene's overrides, so a
    // renamed key has to change in both places.
    static void Describe(Schema<BenchPart>& s) {
        s.Field("maxHP", &BenchPart::maxHP)
            .Field("reviveTime", &BenchPart::reviveTime)
            .Field("reward", &BenchPart::reward)
            .Field("flag", &BenchPart::flag)
            .Field("label", &BenchPart::label)
            .Field("offset", &BenchPart::offset)
            .Field("graphic", &BenchPart::graphic)
            .Field("next", &BenchPart::next)
            .Field("parts", &BenchPart::parts)
            .Field("item", &BenchPart::item);
    }
};

// A throwaway asset folder, filled by the constructor and deleted by the destructor. Each
// benchmark declares it before the database and the engine, so it is destroyed last and the files
// outlive what reads them.
class BenchAssets {
public:
    BenchAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-bench-auth-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX inside pattern's own buffer, hence the writable
        // data(); root takes its copy before pattern goes out of scope.
        root = mkdtemp(pattern.data());
        // Both types are registered before a database opens the folder, because the files refer to
        // them by name.
        TypeRegistry::Instance().RegisterComponent<BenchPart>();
        TypeRegistry::Instance().RegisterAsset<BenchItem>("BenchItem");
        Write("project.json", R"({"scenes": ["Forest"], "layers": {"Default": 0, "Damagable": 8}})");
        Write("data/items/Wood.json", R"({"type": "BenchItem", "value": 3})");
        Write("templates/Tree5.json", Tree(5));
        Write("templates/Tree50.json", Tree(50));
        std::string scene = R"({"nodes": [)";
        // Lays the instances out 20 to a row, in 15 rows: number 45 stands at x 5, z 2. Each one
        // overrides maxHP with 40 where the template says 30, so building has an override to deal
        // with too.
        for (int i = 0; i < 300; ++i)
            scene += std::string(i ? "," : "") + R"({"template": "Tree5", "name": "Tree)" +
                     std::to_string(i) + R"(", "position": [)" + std::to_string(i % 20) + ", 0, " +
                     std::to_string(i / 20) + R"(], "overrides": {"BenchPart": {"maxHP": 40}}})";
        Write("scenes/Forest.json", scene + "]}");
    }
    ~BenchAssets() {
        // With an error_code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Creates the parent folders first, since ofstream does not. The temporary stream closes at
    // the end of its statement, so the file is complete when this returns.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    // A root with 9 descendants (3 branches of 3); `components` spread over the 10 nodes.
    static std::string Tree(int components) {
        // The paths start below the template's root. "next" needs a BenchPart on B0, which is node
        // 1 and so gets one as soon as there are two components.
        auto component = [](const std::string& graphicPath) {
            return R"({"type": "BenchPart", "maxHP": 30, "reviveTime": 12, "reward": 6, "flag": true,
                "label": "tree", "offset": [0, 1, 0], "graphic": {"node": ")" +
                   graphicPath + R"("}, "next": {"component": "B0#BenchPart"},
                "parts": [{"node": "B0/L0"}, {"node": "B1/L1"}], "item": {"asset": "items/Wood"}})";
        };
        // Deals the components out in turn: 5 put one on each of nodes 0 to 4 and none on the
        // rest, 50 put five on every node.
        int perNode[10] = {};
        for (int i = 0; i < components; ++i) ++perNode[i % 10];
        auto comps = [&](int node) {
            std::string s = R"("components": [)";
            for (int i = 0; i < perNode[node]; ++i) s += std::string(i ? "," : "") + component("B2/L2");
            return s + "]";
        };
        std::string t = R"({"name": "Tree", "layer": "Damagable", )" + comps(0) + R"(, "children": [)";
        int node = 1;
        // Nodes are numbered in the order they are written: the root is 0, then each branch is
        // followed by its two leaves, so B0, B1 and B2 are 1, 4 and 7.
        for (int b = 0; b < 3; ++b) {
            t += std::string(b ? "," : "") + R"({"name": "B)" + std::to_string(b) + R"(", )" + comps(node++) +
                 R"(, "children": [)";
            // Leaf names shift with the branch: B0 holds L0 and L1, B1 holds L1 and L2, B2 holds
            // L2 and L3. That is why the references B0/L0, B1/L1 and B2/L2 all find a node.
            for (int l = 0; l < 2; ++l)
                t += std::string(l ? "," : "") + R"({"name": "L)" + std::to_string(l + b) +
                     R"(", "position": [0, 1, 0], )" + comps(node++) + "}";
            t += "]}";
        }
        return t + "]}";
    }
    std::filesystem::path root;
};

void InstantiateTemplate(benchmark::State& state, const char* key) {
    Log::SetMinimumLevel(LogLevel::Error);
    BenchAssets assets;
    AssetDatabase db(assets.root.string());
    Engine engine;
    // Fetched before the timed loop, so reading and parsing the template is not part of the
    // measured cost.
    const Template* t = db.GetTemplate(key);
    if (!t) {
        state.SkipWithError("template did not load");
        return;
    }
    // All copies hang under this one node, so the cleanup finds them as its children.
    Node* parent = engine.Scenes().ActiveScene().CreateNode("Forest");
    int built = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->Instantiate(parent));
        // Clears the copies away untimed after every 1000. The benchmarks below run exactly 1000
        // iterations, so this happens once, on the last one; a larger count would keep the scene
        // from growing without limit.
        if (++built == 1000) {
            state.PauseTiming();
            for (const auto& child : parent->Children()) Destroy(child.get());
            // A frame starts the copies before they go, as in play (the start queue stays short).
            engine.Frame(1.f / 60.f);
            built = 0;
            state.ResumeTiming();
        }
    }
}

void BM_Instantiate10Nodes5Components(benchmark::State& state) {
    InstantiateTemplate(state, "Tree5");
}
void BM_Instantiate10Nodes50Components(benchmark::State& state) {
    InstantiateTemplate(state, "Tree50");
}
BENCHMARK(BM_Instantiate10Nodes5Components)->Iterations(1000)->Repetitions(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Instantiate10Nodes50Components)
    ->Iterations(1000)
    ->Repetitions(15)
    ->Unit(benchmark::kMicrosecond);

// A scene of 300 instances (3000 nodes, 1500 components): prepare (parse, compile, check by
// building) and switch to it. Prepared recipes are cached, so each round uses a fresh source.
void BM_LoadSceneOf300Instances(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BenchAssets assets;
    AssetDatabase db(assets.root.string());
    Engine engine;
    // Requested ahead of the loop so that the first request for Tree5 does not fall into a timed
    // round.
    db.GetTemplate("Tree5");
    for (auto _ : state) {
        JsonSceneSource source(db);
        engine.Scenes().SetSource(&source);
        if (!engine.Scenes().LoadScene("Forest")) state.SkipWithError("scene did not load");
        state.PauseTiming();
        // The source lives only for this round, so the scene manager has to let go of it before it
        // is destroyed.
        engine.Scenes().SetSource(nullptr);
        // Carries out the pending destroys while the clock is stopped, so they do not add to the
        // next load.
        engine.FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneOf300Instances)->Iterations(10)->Repetitions(9)->Unit(benchmark::kMillisecond);

// Building alone, from a prepared (cached) recipe.
void BM_RebuildSceneOf300Instances(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BenchAssets assets;
    AssetDatabase db(assets.root.string());
    Engine engine;
    JsonSceneSource source(db);
    engine.Scenes().SetSource(&source);
    // This untimed load prepares the recipe. The source then outlives the loop, so the timed loads
    // find it cached.
    engine.Scenes().LoadScene("Forest");
    engine.FlushDestroys();
    for (auto _ : state) {
        // Nothing is paused here, so whatever LoadScene does with the scene it replaces counts as
        // part of the rebuild.
        if (!engine.Scenes().LoadScene("Forest")) state.SkipWithError("scene did not load");
    }
}
BENCHMARK(BM_RebuildSceneOf300Instances)->Iterations(10)->Repetitions(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
