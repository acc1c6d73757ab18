// The game's own worst case, one whole frame of logic, physics and navigation: agents with
// colliders chasing the player over a 60 x 60 m navigation mesh and scanning their sphere on
// their interval, workers walking their rounds and scanning theirs, and pickups hopping through
// the air onto the player's collecting trigger. The argument multiplies every count (1: 200
// agents, 20 workers, 1,000 pickups in flight).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {
namespace {

// The project's layers and the pairs it keeps apart.
constexpr int kPlayer = 6, kZombie = 10, kPickup = 11, kWorker = 13;

/// The player: walks a wide circle; its collector is a trigger sphere on a child.
class Runner : public Component {
public:
    // Radians, growing without wrapping. At 0.15 rad/s on an 18 m circle the player moves at 2.7
    // m/s, a little faster than the 2.5 m/s set for the agents.
    float angle = 0.f;
    void Update() override {
        angle += Time::DeltaTime() * 0.15f;
        GetNode()->SetPosition({18.f * std::cos(angle), 0.f, 18.f * std::sin(angle)});
    }
};

/// Chases a target: a fresh destination every half second, a scan of its sphere every `interval`.
class Chaser : public Component {
public:
    Node* target = nullptr;
    float interval = 0.2f, radius = 3.f;
    // Countdowns in seconds. StressWorld starts them at random phases so that the chasers do not
    // all plan or scan in the same frame.
    float replanIn = 0.f, scanIn = 0.f;
    long found = 0;
    // Must be set, like target, before the first Update, which uses both without a null check.
    NavMeshAgent* agent = nullptr;
    void Update() override {
        const float dt = Time::DeltaTime();
        if ((replanIn -= dt) <= 0.f) {
            // Adding the interval instead of resetting to it keeps the overshoot, so the average
            // rate holds: a countdown that reaches -0.007 restarts at 0.493. A frame triggers at
            // most one replan, however long it was.
            replanIn += 0.5f;
            agent->SetDestination(target->Position());
        }
        if ((scanIn -= dt) <= 0.f) {
            scanIn += interval;
            Collider* buffer[16];
            found += Physics::OverlapSphereNonAlloc(GetNode()->Position(), radius, buffer);
        }
    }
};

/// Walks between two points, scanning its sphere on its interval as a worker looks for work.
class Rounds : public Component {
public:
    glm::vec3 a{0.f}, b{0.f};
    // Tells which end the agent is heading for. It starts true because StressWorld sends the agent
    // to b before the first frame.
    bool toB = true;
    float scanIn = 0.f;
    long found = 0;
    NavMeshAgent* agent = nullptr;
    void Update() override {
        // The pending check comes first, so a leg whose path is still being planned is not
        // mistaken for an arrival.
        if (!agent->PathPending() && agent->RemainingDistance() < 0.5f) {
            toB = !toB;
            agent->SetDestination(toB ? b : a);
        }
        if ((scanIn -= Time::DeltaTime()) <= 0.f) {
            scanIn += 0.5f;
            Collider* buffer[16];
            found += Physics::OverlapSphereNonAlloc(GetNode()->Position(), 2.f, buffer);
        }
    }
};

/// A pickup's hop: from where it sprang to where it lands in an arc over a second, then again.
class Hop : public Component {
public:
    glm::vec3 from{0.f}, to{0.f};
    float t = 0.f;
    void Update() override {
        t += Time::DeltaTime();
        if (t >= 1.f) {
            // Keeps the time past landing, so t = 1.01 continues at 0.01. Swapping the ends starts
            // the next hop where this one landed, without a jump.
            t -= 1.f;
            std::swap(from, to);
        }
        glm::vec3 p = from + (to - from) * t;
        // Adds an arc of 8t(1 - t) to the straight line: 0 at both ends, 1.5 m at t = 0.25 and 2 m
        // at the top, t = 0.5.
        p.y += 4.f * t * (1.f - t) * 2.f;
        GetNode()->SetPosition(p);
    }
};

NavMeshBuildSources Field() {
    NavMeshBuildSources s;
    std::vector<Vec3> v;
    // The bits of i pick the corner: bit 0 the x side, bit 1 top or bottom, bit 2 the z side.
    // Corner 5 is (30, -1, 30). The slab fills the same space as the ground collider in
    // StressWorld, so a change to one needs the other changed too.
    for (int i = 0; i < 8; ++i)
        v.push_back(Vec3((i & 1) ? 30.f : -30.f, (i & 2) ? 0.f : -1.f, (i & 4) ? 30.f : -30.f));
    // Twelve triangles, two for each face of the slab. The walkable top at y = 0 is 2, 3, 7 and 2,
    // 7, 6.
    const std::vector<int> idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    s.Add(NavMeshAreas::Walkable, true, v, idx);
    return s;
}

struct StressWorld {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    NavMeshDataInstance data;
    std::vector<Chaser*> chasers;
    std::vector<Rounds*> workers;

    explicit StressWorld(int scale) {
        // Layer pairs are switched off before any collider exists. At scale 1 the 1,000 pickups
        // alone could form 499,500 pairs with each other.
        PhysicsSettings settings;
        settings.SetLayerCollision(kPickup, kPickup, false);
        settings.SetLayerCollision(kPickup, kZombie, false);
        PhysicsWorld::Instance().Configure(settings);
        NavMeshBuildSettings nav;
        nav.cellSize = 0.3f;
        nav.tileSize = 64;
        // Has to come before the first onMesh call, which samples this mesh.
        data = NavMesh::AddNavMeshData(NavMeshBuilder::Build(nav, Field()));

        Node* ground = Node::Create("Ground");
        ground->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {60.f, 1.f, 60.f};

        Node* player = Node::Create("Player");
        player->SetLayer(kPlayer);
        player->AddComponent<Runner>();
        auto* body = player->AddComponent<CapsuleCollider>();
        body->radius = 0.4f;
        body->center = {0.f, 1.f, 0.f};
        player->AddComponent<Rigidbody>()->isKinematic = true;
        // A child of the player, so the trigger travels with it as Runner moves the parent.
        Node* collector = Node::Create("Collector", player);
        collector->SetLayer(kPlayer);
        auto* reach = collector->AddComponent<SphereCollider>();
        reach->radius = 1.2f;
        reach->isTrigger = true;

        // The fixed seed repeats the same layout on every run with the same standard library. All
        // draws share this generator, so an extra draw shifts the placement of everything created
        // after it.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> coord(-27.f, 27.f), phase(0.f, 1.f);
        auto onMesh = [&] {
            NavMeshHit hit;
            // Draws again until a point has mesh within 2 m. There is no limit on attempts, so the
            // loop ends only if the mesh is loaded and covers part of the ±27 m square.
            while (!NavMesh::SamplePosition(Vec3(coord(rng), 0.f, coord(rng)), hit, 2.f, NavMeshAreas::All)) {
            }
            return hit.position;
        };
        auto character = [&](const char* name, int layer) {
            Node* n = Node::Create(name);
            n->SetLayer(layer);
            // The node is put on the mesh before its NavMeshAgent is added below.
            n->SetPosition(onMesh());
            auto* c = n->AddComponent<CapsuleCollider>();
            c->radius = 0.4f;
            c->height = 1.8f;
            // Half the height, which puts the capsule's lower end at the node's position, on the
            // ground.
            c->center = {0.f, 0.9f, 0.f};
            n->AddComponent<Rigidbody>()->isKinematic = true;
            auto* agent = n->AddComponent<NavMeshAgent>();
            agent->radius = 0.4f;
            agent->speed = 2.5f;
            return std::pair{n, agent};
        };
        for (int i = 0; i < 200 * scale; ++i) {
            auto [n, agent] = character("Zombie", kZombie);
            auto* chase = n->AddComponent<Chaser>();
            chase->agent = agent;
            chase->target = player;
            // Spreads the first replans over half a second, or 30 frames: about 7 of 200 chasers
            // plan in each frame instead of all at once.
            chase->replanIn = phase(rng) * 0.5f;
            chase->scanIn = phase(rng) * chase->interval;
            chasers.push_back(chase);
        }
        for (int i = 0; i < 20 * scale; ++i) {
            auto [n, agent] = character("Worker", kWorker);
            auto* rounds = n->AddComponent<Rounds>();
            rounds->agent = agent;
            rounds->a = n->Position();
            rounds->b = onMesh();
            rounds->scanIn = phase(rng) * 0.5f;
            // Starts the first leg towards b, in agreement with the initial toB.
            agent->SetDestination(rounds->b);
            workers.push_back(rounds);
        }
        for (int i = 0; i < 1000 * scale; ++i) {
            Node* n = Node::Create("Pickup");
            n->SetLayer(kPickup);
            auto* rb = n->AddComponent<Rigidbody>();
            // Hop sets the position each frame, so the body is kinematic and takes no gravity.
            rb->isKinematic = true;
            rb->useGravity = false;
            auto* c = n->AddComponent<SphereCollider>();
            c->isTrigger = true;
            c->radius = 0.45f;
            c->center = {0.f, 0.2f, 0.f};
            auto* hop = n->AddComponent<Hop>();
            hop->from = onMesh();
            // Lands at most 1.5 m away along x and along z, at the height it started from.
            hop->to = hop->from + glm::vec3(3.f * (phase(rng) - 0.5f), 0.f, 3.f * (phase(rng) - 0.5f));
            hop->t = phase(rng);
        }
    }
    // Runs before the members are destroyed, so the mesh data is removed while the engine still
    // exists.
    ~StressWorld() { data.Remove(); }
    // Always advances a sixtieth of a second, whatever the frame really took, so runs simulate
    // equal steps.
    void Frame() { engine->Frame(1.f / 60.f); }
};

void BM_StressFrame(benchmark::State& state) {
    // Set before the world is built, so lower-level messages add no cost to setup or timing.
    Log::SetMinimumLevel(LogLevel::Error);
    StressWorld world(int(state.range(0)));
    for (int i = 0; i < 120; ++i) world.Frame();  // paths planned, agents under way
    for (auto _ : state) world.Frame();
    long found = 0;
    // Sums hits since construction, warm-up included, so the figure grows with the iteration
    // count. Workers' hits are kept apart in their own found.
    for (Chaser* c : world.chasers) found += c->found;
    state.counters["agentScanHits"] = double(found);
    state.counters["triggerPairs"] = double(PhysicsWorld::Instance().TriggerPairCount());
    state.counters["colliders"] = double(PhysicsWorld::Instance().ColliderCount());
}
BENCHMARK(BM_StressFrame)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace holdout
