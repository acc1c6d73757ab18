// The engine loop's own cost: updating components and resuming routines.
#include <benchmark/benchmark.h>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {
class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
class Idle : public Component {};

Routine Loop(int& counter) {
    for (;;) {
        co_await NextFrame{};
        ++counter;
    }
}
}  // namespace

// A frame with N updating components (spread over N/10 nodes) and as many that have no hooks.
static void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n / 10; ++i) {
        Node* node = Node::Create("n");
        for (int k = 0; k < 10; ++k) {
            node->AddComponent<Ticker>();
            node->AddComponent<Idle>();
        }
    }
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N routines each waiting one frame and resuming, every frame.
static void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    int counter = 0;
    auto* host = Node::Create("host")->AddComponent<Idle>();
    for (int i = 0; i < n; ++i) host->StartRoutine(Loop(counter));
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
    benchmark::DoNotOptimize(counter);
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An empty frame: the fixed cost of the loop itself.
static void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
