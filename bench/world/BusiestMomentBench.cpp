// The world at its busiest: the shipped Camp as it stands once the world's bot has played a fresh
// save to its end (every platform open, every survivor freed and at work), left to run until the
// zombies are up to their spawners' maxima, with pickups in flight and the player walking loops
// through the joystick. What one frame of logic, physics and navigation costs (headless: nothing
// is drawn): the mean, the 99th percentile and the worst, in wall time and in the main thread's
// own processor time, with what was alive meanwhile.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/StoreJson.h"
#include "app/WorldAutopilot.h"
#include "pickups/Pickup.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "workers/Worker.h"
#include "zombies/AttackablesSpawner.h"
#include "zombies/Zombie.h"

namespace holdout {
namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void PinToOneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &set);
    sched_setaffinity(0, sizeof set, &set);
}

/// The store of a finished world: the bot plays a fresh save to its end, once per process.
const StoreEntries* FinishedWorld(std::string& error) {
    static StoreEntries entries;
    static std::string failure;
    static bool made = false;
    if (!made) {
        made = true;
        Options options;
        options.headless = true;
        options.autopilot = true;
        options.seed = 1;
        options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-busiest-play").string();
        std::filesystem::remove_all(options.saveDir);
        auto run = std::make_unique<Game>(options);
        if (!run->Start(failure) || !run->LoadScene("Camp", failure)) return nullptr;
        WorldAutopilot* bot = run->Autopilot();
        while (bot->GetOutcome() == WorldAutopilot::Outcome::Playing && Time::GameTimeAsDouble() < 3600.0)
            run->Frame();
        if (bot->GetOutcome() != WorldAutopilot::Outcome::Finished)
            failure = "the bot did not finish the world: " + bot->Verdict();
        else
            entries = run->Store().Entries();
        run.reset();
        std::filesystem::remove_all(options.saveDir);
    }
    error = failure;
    return failure.empty() ? &entries : nullptr;
}

/// What is alive in the world now.
struct Census {
    int zombies = 0, zombiesMax = 0, workers = 0, pickupsInFlight = 0, agents = 0;

    explicit Census(Engine& engine) {
        std::vector<Zombie*> zs;
        std::vector<Worker*> ws;
        std::vector<Pickup*> ps;
        std::vector<NavMeshAgent*> as;
        std::vector<AttackablesSpawner*> spawners;
        for (const auto& root : engine.Scenes().ActiveScene().Roots()) {
            root->GetComponentsInChildren(zs);
            root->GetComponentsInChildren(ws);
            root->GetComponentsInChildren(ps);
            root->GetComponentsInChildren(as);
            root->GetComponentsInChildren(spawners);
        }
        for (Zombie* z : zs) zombies += z->IsActiveAndEnabled() ? 1 : 0;
        for (Worker* w : ws) workers += w->IsActiveAndEnabled() ? 1 : 0;
        for (Pickup* p : ps) pickupsInFlight += p->IsActiveAndEnabled() && !p->hasPickedUp ? 1 : 0;
        for (NavMeshAgent* a : as) agents += a->IsActiveAndEnabled() ? 1 : 0;
        for (AttackablesSpawner* s : spawners) zombiesMax += s->IsActiveAndEnabled() ? s->maxCount : 0;
    }
};

void BM_BusiestMoment(benchmark::State& state) {
    PinToOneCore();
    Log::SetEcho(false);
    Log::SetMinimumLevel(LogLevel::Error);
    std::string error;
    const StoreEntries* finished = FinishedWorld(error);
    if (!finished) {
        state.SkipWithError(error.c_str());
        return;
    }
    Options options;
    options.headless = true;
    options.autopilotWalk = true;
    options.seed = 1;
    options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-busiest").string();
    std::filesystem::remove_all(options.saveDir);
    Game game(options);
    if (!game.Start(error) || !ApplyStoreEntries(*finished, game.Store()) || !game.LoadScene("Camp", error)) {
        state.SkipWithError(error.empty() ? "the finished world's store was refused" : error.c_str());
        return;
    }
    // Until the spawners have filled up (they top up every few seconds), at most two minutes.
    for (int i = 0; i < 120 * 60; ++i) {
        game.Frame();
        if (i % 60 == 0 && i >= 600) {
            Census c(game.GetEngine());
            if (c.zombiesMax > 0 && c.zombies >= c.zombiesMax) break;
        }
    }
    const Census before(game.GetEngine());
    std::vector<double> wall, cpu;
    wall.reserve(state.max_iterations);
    cpu.reserve(state.max_iterations);
    long long pickupsSeen = 0;
    int censuses = 0;
    for (auto _ : state) {
        const double c0 = ThreadCpuMs();
        const Clock::time_point t0 = Clock::now();
        game.Frame();
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        cpu.push_back(ThreadCpuMs() - c0);
        if (wall.size() % 120 == 0) {
            state.PauseTiming();
            pickupsSeen += Census(game.GetEngine()).pickupsInFlight;
            ++censuses;
            state.ResumeTiming();
        }
    }
    const Census after(game.GetEngine());
    auto report = [&](const char* name, std::vector<double>& v) {
        if (v.empty()) return;
        double sum = 0.0;
        for (double x : v) sum += x;
        std::sort(v.begin(), v.end());
        state.counters[std::string(name) + "_mean_ms"] = sum / static_cast<double>(v.size());
        state.counters[std::string(name) + "_p99_ms"] = v[v.size() * 99 / 100];
        state.counters[std::string(name) + "_worst_ms"] = v.back();
    };
    report("frame", wall);
    report("cpu", cpu);
    state.counters["zombies"] = after.zombies;
    state.counters["zombies_max"] = after.zombiesMax;
    state.counters["zombies_at_start"] = before.zombies;
    state.counters["workers"] = after.workers;
    state.counters["agents"] = after.agents;
    state.counters["pickups_in_flight"] = censuses ? static_cast<double>(pickupsSeen) / censuses : 0.0;
}
// A minute of game time.
BENCHMARK(BM_BusiestMoment)->Iterations(3600)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace holdout
