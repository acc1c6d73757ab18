// What a physics step costs with 200 dynamic bodies on a ground (settled, or walking the way
// characters do), with trigger volumes among them, and what the queries the movers and guns
// make cost in such a world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {

// Seconds of simulated time per step, handed straight to PhysicsWorld::Step, so the work simulated
// never depends on how fast the machine runs.
constexpr float kStep = 0.02f;

// Each benchmark builds its own World, warms it up, and only then enters the timed loop. Stepping
// bypasses the engine's frame loop and goes to the PhysicsWorld singleton. The pointers in bodies
// are non-owning and are used only while the World lives.
struct World {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<Rigidbody*> bodies;

    World(int bodyCount, int triggerCount) {
        Node* ground = Node::Create("Ground");
        ground->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {60.f, 1.f, 60.f};
        // Smallest square grid that holds the bodies, 2 m apart: 200 bodies give side 15, so x
        // runs from -15 to 13 and the last row, 199 / 15 = 13, lies at z = 11.
        const int side = int(std::ceil(std::sqrt(float(bodyCount))));
        for (int i = 0; i < bodyCount; ++i) {
            Node* n = Node::Create("Body");
            n->SetPosition({float(i % side) * 2.f - side, 0.5f, float(i / side) * 2.f - side});
            auto* c = n->AddComponent<CapsuleCollider>();
            c->radius = 0.35f;
            c->height = 1.f;
            auto* rb = n->AddComponent<Rigidbody>();
            // Keeps the capsules upright while velocities and contacts push them about.
            rb->constraints = kFreezeRotation;
            bodies.push_back(rb);
        }
        for (int i = 0; i < triggerCount; ++i) {
            Node* n = Node::Create("Zone");
            // Seven zones to a row, 6 m apart: 49 of them fill a square from -18 to 18 on both
            // axes, which encloses the body grid.
            n->SetPosition({float(i % 7) * 6.f - 18.f, 0.5f, float(i / 7) * 6.f - 18.f});
            auto* c = n->AddComponent<BoxCollider>();
            c->size = {2.f, 1.f, 2.f};
            c->isTrigger = true;
        }
        // Comes after all nodes are placed and have their colliders, so one call covers the whole
        // scene.
        PhysicsWorld::Instance().SyncTransforms();
    }
    // Trigger handling runs after the step and counts towards the measured time.
    void Step() {
        auto& w = PhysicsWorld::Instance();
        w.Step(kStep);
        w.RunTriggers();
    }
    // Every body walks its own circle, as characters steer every step.
    void Walk(int step) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            // The heading turns 0.05 rad a step, which is 2.5 rad/s. At 2 m/s that makes circles
            // of 0.8 m radius, and adding i gives neighbours different headings.
            float a = 0.05f * float(step) + float(i);
            // The vertical velocity is passed through, so gravity and ground contact keep their
            // effect.
            bodies[i]->SetVelocity({2.f * std::cos(a), bodies[i]->Velocity().y, 2.f * std::sin(a)});
        }
    }
};

void BM_Step200Settled(benchmark::State& state) {
    World world(200, 0);
    for (int i = 0; i < 200; ++i) world.Step();  // settle and fall asleep
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_Step200Settled)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Step200Walking(benchmark::State& state) {
    World world(200, int(state.range(0)));
    int step = 0;
    for (; step < 50; ++step) {
        world.Walk(step);
        world.Step();
    }
    // The step count carries on from the warm-up, so headings do not jump when timing starts.
    for (auto _ : state) {
        world.Walk(step++);
        world.Step();
    }
    state.counters["triggerPairs"] = double(PhysicsWorld::Instance().TriggerPairCount());
}
BENCHMARK(BM_Step200Walking)
    ->Arg(0)
    ->Arg(49)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A mover's ground probe: a flat box swept down from the body.
void BM_BoxCastIn200BodyWorld(benchmark::State& state) {
    World world(200, 49);
    // Nothing steps the world after this, so the timed casts all meet the same resting scene.
    for (int i = 0; i < 50; ++i) world.Step();
    RaycastHit hit;
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    int i = 0;
    for (auto _ : state) {
        glm::vec3 p = world.bodies[i++ % world.bodies.size()]->Position();
        benchmark::DoNotOptimize(
            Physics::BoxCast(p + glm::vec3(0, 0.3f, 0), {0.3f, 0.1f, 0.3f}, {0, -1, 0}, none, hit, 1.5f, 1));
    }
}
BENCHMARK(BM_BoxCastIn200BodyWorld)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RaycastIn200BodyWorld(benchmark::State& state) {
    World world(200, 49);
    for (int i = 0; i < 50; ++i) world.Step();
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        glm::vec3 p = world.bodies[i++ % world.bodies.size()]->Position();
        benchmark::DoNotOptimize(Physics::Raycast(p + glm::vec3(0, 1, 0), {1, 0, 0}, 20.f, -1, hit));
    }
}
BENCHMARK(BM_RaycastIn200BodyWorld)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OverlapSphereIn200BodyWorld(benchmark::State& state) {
    World world(200, 49);
    for (int i = 0; i < 50; ++i) world.Step();
    // Room for 16 results. A body inside the 2 m grid has 13 bodies within 4 m, itself included,
    // before ground and zones are counted.
    Collider* buffer[16];
    int i = 0;
    for (auto _ : state) {
        glm::vec3 p = world.bodies[i++ % world.bodies.size()]->Position();
        benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc(p, 4.f, buffer));
    }
}
BENCHMARK(BM_OverlapSphereIn200BodyWorld)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
