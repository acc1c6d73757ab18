// The world at its busiest, headless: world 1's Camp (and the Ring) resumed from the bot's own save
// once the last platform is paid (every platform open, the survivors freed and at work, the
// shelter's last demand in play), with the bot playing on through the scripted pointer (the player walks,
// harvests, fights and feeds the shelter, pickups fly), after a warm-up that lets the spawners
// fill up. And the finished world with the player walking loops. What one frame of the engine
// (logic, physics, navigation; nothing is drawn) costs: the mean, the 99th percentile and the
// worst, in wall time and in the main thread's own processor time, with what was alive meanwhile.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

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
#include "core/LevelNumber.h"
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

/// A save folder of this process's own, so that two runs of the benchmark can play side by side.
std::string OwnSaveFolder(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))).string();
}

/// Removes a save folder when it goes out of scope (declared before the game that uses it).
struct FolderRemoved {
    std::string path;
    ~FolderRemoved() { std::filesystem::remove_all(path); }
};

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

/// The store at two moments of the bot's play from a fresh save (once per process and world):
/// when the level before the world's last was reached (every platform open, the shelter's last
/// demand in play) and when the world was finished. World 2 is the Ring, played after world 1.
struct Saves {
    StoreEntries lastLevel, finished;
    std::string error;
};
const Saves& PlayedWorld(int world) {
    static Saves saves[2];
    static bool made[2] = {false, false};
    Saves& out = saves[world - 1];
    if (made[world - 1]) return out;
    made[world - 1] = true;
    Options options;
    options.headless = true;
    options.autopilot = true;
    options.autopilotWorlds = world;
    options.seed = 1;
    options.saveDir = OwnSaveFolder("holdout-bench-busiest-play");
    std::filesystem::remove_all(options.saveDir);
    auto run = std::make_unique<Game>(options);
    if (!run->Start(out.error) || !run->LoadScene("Camp", out.error)) return out;
    WorldAutopilot* bot = run->Autopilot();
    const std::string scene = world == 1 ? "Camp" : "Ring";
    // The store as each level of the world was reached; it is finished with the last of them.
    StoreEntries before, latest;
    int level = LevelNumber::Value();
    while (bot->GetOutcome() == WorldAutopilot::Outcome::Playing && Time::GameTimeAsDouble() < 5400.0) {
        run->Frame();
        if (LevelNumber::Value() != level) {
            level = LevelNumber::Value();
            if (run->GetEngine().Scenes().ActiveScene().Name() != scene) continue;
            before = std::move(latest);
            latest = run->Store().Entries();
        }
    }
    if (bot->GetOutcome() != WorldAutopilot::Outcome::Finished || before.empty()) {
        out.error = "the bot did not finish the world: " + bot->Verdict();
    } else {
        out.lastLevel = std::move(before);
        out.finished = run->Store().Entries();
    }
    run.reset();
    std::filesystem::remove_all(options.saveDir);
    return out;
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

/// Resumes `save` headless, driven by the world's bot (it plays on) or walking loops, warms up
/// until the spawners have filled up, and measures frames of the engine alone (the bot's own
/// thinking is counted apart).
void MeasureFrames(benchmark::State& state, bool lastLevel, int world = 1) {
    PinToOneCore();
    Log::SetEcho(false);
    Log::SetMinimumLevel(LogLevel::Error);
    const Saves& saves = PlayedWorld(world);
    if (!saves.error.empty()) {
        state.SkipWithError(saves.error.c_str());
        return;
    }
    Options options;
    options.headless = true;
    options.autopilot = lastLevel;
    options.autopilotWalk = !lastLevel;
    options.seed = 1;
    options.saveDir = OwnSaveFolder("holdout-bench-busiest");
    std::filesystem::remove_all(options.saveDir);
    const FolderRemoved removed{options.saveDir};
    Game game(options);
    std::string error;
    if (!game.Start(error) ||
        !ApplyStoreEntries(lastLevel ? saves.lastLevel : saves.finished, game.Store()) ||
        !game.LoadScene(world == 1 ? "Camp" : "Ring", error)) {
        state.SkipWithError(error.empty() ? "the played world's store was refused" : error.c_str());
        return;
    }
    Engine& engine = game.GetEngine();
    WorldAutopilot* bot = game.Autopilot();
    // Until the spawners have filled up (they top up every few seconds), at most a minute.
    for (int i = 0; i < 60 * 60; ++i) {
        game.Frame();
        if (i % 60 == 0 && i >= 600) {
            Census c(engine);
            if (c.zombiesMax > 0 && c.zombies >= c.zombiesMax) break;
        }
    }
    const Census before(engine);
    std::vector<double> wall, cpu;
    wall.reserve(state.max_iterations);
    cpu.reserve(state.max_iterations);
    double botMs = 0.0, worstCpu = 0.0, worstAt = 0.0, levelAt = -1.0;
    const int startLevel = LevelNumber::Value();
    long long pickupsSeen = 0, zombiesSeen = 0;
    int censuses = 0;
    for (auto _ : state) {
        if (bot) {
            const double b0 = ThreadCpuMs();
            bot->Tick();
            botMs += ThreadCpuMs() - b0;
        }
        const double c0 = ThreadCpuMs();
        const Clock::time_point t0 = Clock::now();
        engine.Frame(1.f / 60.f);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        cpu.push_back(ThreadCpuMs() - c0);
        if (levelAt < 0.0 && LevelNumber::Value() != startLevel) levelAt = Time::GameTimeAsDouble();
        if (cpu.back() > worstCpu) {
            worstCpu = cpu.back();
            worstAt = Time::GameTimeAsDouble();
        }
        if (wall.size() % 60 == 0) {
            state.PauseTiming();
            const Census c(engine);
            pickupsSeen += c.pickupsInFlight;
            zombiesSeen += c.zombies;
            ++censuses;
            state.ResumeTiming();
        }
    }
    const Census after(engine);
    auto report = [&](const char* name, std::vector<double>& v) {
        if (v.empty()) return;
        double sum = 0.0;
        for (double x : v) sum += x;
        std::sort(v.begin(), v.end());
        state.counters[std::string(name) + "_mean_ms"] = sum / static_cast<double>(v.size());
        state.counters[std::string(name) + "_p99_ms"] = v[v.size() * 99 / 100];
        state.counters[std::string(name) + "_worst_ms"] = v.back();
    };
    const double frames = static_cast<double>(wall.size());
    report("frame", wall);
    report("cpu", cpu);
    state.counters["cpu_worst_at_s"] = worstAt;
    if (levelAt >= 0.0) state.counters["level_up_at_s"] = levelAt;
    if (bot) state.counters["bot_mean_ms"] = frames > 0 ? botMs / frames : 0.0;
    state.counters["zombies_max"] = after.zombiesMax;
    state.counters["zombies_at_start"] = before.zombies;
    state.counters["zombies_mean"] = censuses ? static_cast<double>(zombiesSeen) / censuses : 0.0;
    state.counters["workers"] = after.workers;
    state.counters["agents"] = after.agents;
    state.counters["pickups_in_flight_mean"] = censuses ? static_cast<double>(pickupsSeen) / censuses : 0.0;
    state.counters["level"] = LevelNumber::Value();
}

// The last level in play: the bot feeds the shelter's last demand and fights on. A minute.
void BM_BusiestMoment(benchmark::State& state) {
    MeasureFrames(state, true);
}
BENCHMARK(BM_BusiestMoment)->Iterations(3600)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The Ring's last level in play, its five spawners full: the bot feeds its shelter's last demand
// and fights on. A minute.
void BM_RingBusiestMoment(benchmark::State& state) {
    MeasureFrames(state, true, 2);
}
BENCHMARK(BM_RingBusiestMoment)->Iterations(3600)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The finished world with the player walking loops through it. A minute.
void BM_FinishedWorldWalking(benchmark::State& state) {
    MeasureFrames(state, false);
}
BENCHMARK(BM_FinishedWorldWalking)->Iterations(3600)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace holdout
