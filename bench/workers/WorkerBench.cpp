// What storage workers cost a frame, headless (logic, physics, navigation; no drawing): the
// played Camp with the Woodlot open and N workers of worker storage 1 felling its twelve trees
// and unloading at the storage, which never fills. Arg: the number of workers; with 0 the frame
// is the rest of the world, so the difference is the workers' own logic and agents.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/Prefs.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/Template.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "workers/Worker.h"
#include "workers/WorkerResourceStorage.h"
#include "workers/WorkerState_Damage.h"
#include "workers/WorkerState_Unload.h"

namespace holdout {
namespace {

Node* Find(Game& game, const std::string& path) {
    for (const auto& root : game.GetEngine().Scenes().ActiveScene().Roots())
        if (root->Name() == "Woodlot") return root->Find(path);
    return nullptr;
}

void BM_WoodlotWorkersFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const int workers = static_cast<int>(state.range(0));
    Options options;
    options.headless = true;
    options.seed = 1;
    options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-workers").string();
    std::filesystem::remove_all(options.saveDir);
    Game game(options);
    std::string error;
    if (!game.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The Woodlot is open and storage 1 has its worker.
    Prefs::SetInt("LN", 2);
    Prefs::SetInt("PAWoodlotWood", 40);
    Prefs::SetInt("PAWoodlotWoodPlank", 10);
    Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
    Prefs::SetBool("WorkerStorage1", workers > 0);
    if (!game.LoadScene("Camp", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.Frame();
    Node* storageNode = Find(game, "Graphic/WorkerStorage1");
    auto* storage = storageNode ? storageNode->GetComponent<WorkerResourceStorage>() : nullptr;
    const Template* workerTemplate = game.Assets().GetTemplate("workers/Worker");
    if (!storage || !workerTemplate) {
        state.SkipWithError("the Woodlot's storage did not load");
        return;
    }
    storage->maxCapacity = 1e9f;
    // The storage's own worker and the others, spread along the storage's side.
    for (int i = 1; i < workers; ++i) {
        const Vec3 at = storage->WorkerRestPoint()->Position() +
                        Vec3(0.4f * static_cast<float>(i % 5), 0.f, -0.5f * static_cast<float>(i / 5));
        Node* n = workerTemplate->Instantiate(at, QuatIdentity, storageNode);
        if (Worker* w = n ? n->GetComponent<Worker>() : nullptr)
            w->resourceStorage = Ref<WorkerResourceStorage>(storage);
    }
    // Into the work: choices made, trees being felled, loads coming back.
    for (int i = 0; i < 60 * 20; ++i) game.Frame();
    for (auto _ : state) game.Frame();
    int cutting = 0, unloading = 0;
    std::vector<Worker*> all;
    storageNode->GetComponentsInChildren(all);
    for (Worker* w : all) {
        cutting += w->CurrentState() == w->damageState.Get();
        unloading += w->CurrentState() == w->unloadState.Get();
    }
    state.counters["cutting"] = cutting;
    state.counters["unloading"] = unloading;
    state.counters["stock"] = storage->Stock();
    state.SetLabel(std::to_string(all.size()) + " workers");
}
BENCHMARK(BM_WoodlotWorkersFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
