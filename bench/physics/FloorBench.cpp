// The floor the physics layer is held to: one scene of kicked boxes that never rest and movers
// that walk and scan a 3 m sphere every 10th frame (at most 32 results), run on the engine and,
// side by side in the same iteration, written on Bullet alone. The counters give each side's
// milliseconds a frame and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {

constexpr float kStep = 0.02f;
constexpr int kScanEvery = 10;
constexpr int kScanCap = 32;
constexpr float kScanRadius = 3.f;

// The scene both sides build: where box i starts, how it is kicked, where mover j walks.
struct Layout {
    int boxes, movers, side;
    explicit Layout(int b, int m) : boxes(b), movers(m), side(int(std::ceil(std::sqrt(float(b))))) {}
    float Half() const { return float(side); }
    glm::vec3 BoxStart(int i) const {
        return {float(i % side) * 2.f - Half(), 0.5f, float(i / side) * 2.f - Half()};
    }
    // Every box is kicked every 40 frames, a fortieth of them each frame, so none ever rests.
    bool Kicked(int i, int frame) const { return (i + frame) % 40 == 0; }
    glm::vec3 Kick(int i) const {
        const float a = float(i) * 2.399f;
        return {2.f * std::cos(a), 4.f, 2.f * std::sin(a)};
    }
    glm::vec3 MoverAt(int j, int frame) const {
        const float r = 0.3f * Half() + float(j % 7) * 0.08f * Half();
        const float a = float(j) * 0.7f + float(frame) * kStep * 1.5f / r;  // 1.5 m/s along its circle
        return {r * std::cos(a), 0.9f, r * std::sin(a)};
    }
    bool Scans(int j, int frame) const { return (j + frame) % kScanEvery == 0; }
};

// The engine's side: nodes with colliders and bodies; a frame moves the movers' nodes, scans,
// kicks, then steps (one fixed step a frame) through the engine's own frame loop.
class EngineScene : public Component {
public:
    const Layout* layout = nullptr;
    std::vector<Rigidbody*> boxes;
    std::vector<Node*> movers;
    int frame = 0;
    long found = 0;

    void Update() override {
        Collider* buffer[kScanCap];
        for (int j = 0; j < int(movers.size()); ++j) {
            movers[size_t(j)]->SetPosition(layout->MoverAt(j, frame));
            if (layout->Scans(j, frame))
                found += Physics::OverlapSphereNonAlloc(movers[size_t(j)]->Position(), kScanRadius, buffer);
        }
        for (int i = 0; i < int(boxes.size()); ++i)
            if (layout->Kicked(i, frame)) boxes[size_t(i)]->SetVelocity(layout->Kick(i));
        ++frame;
    }
};

struct EngineSide {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    EngineScene* scene = nullptr;

    explicit EngineSide(const Layout& layout) {
        engine->GetClock().fixedDeltaTime = kStep;
        Node* ground = Node::Create("Ground");
        ground->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {layout.Half() * 3.f, 1.f, layout.Half() * 3.f};
        scene = Node::Create("Scene")->AddComponent<EngineScene>();
        scene->layout = &layout;
        for (int i = 0; i < layout.boxes; ++i) {
            Node* n = Node::Create("Box");
            n->SetPosition(layout.BoxStart(i));
            n->AddComponent<BoxCollider>();
            scene->boxes.push_back(n->AddComponent<Rigidbody>());
        }
        for (int j = 0; j < layout.movers; ++j) {
            Node* n = Node::Create("Mover");
            n->SetPosition(layout.MoverAt(j, 0));
            auto* c = n->AddComponent<CapsuleCollider>();
            c->radius = 0.4f;
            c->height = 1.8f;
            scene->movers.push_back(n);
        }
    }
    void Frame() { engine->Frame(kStep); }
};

// Bullet alone, written as a game on it would be: boxes are rigid bodies whose poses are copied
// out after the step, movers are static objects moved by hand, scans are capped contact tests.
struct BulletSide {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(1, 1, 1)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCapsuleShape moverShape{0.4f, 1.0f};
    btSphereShape scanShape{kScanRadius};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    std::vector<std::unique_ptr<btCollisionObject>> movers;
    std::vector<btTransform> poses;  // what the game reads back each frame
    const Layout& layout;
    int frame = 0;
    long found = 0;

    // Each overlapping object once, up to the cap; candidates past it are not tested.
    struct Scan : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        const btCollisionObject* hits[kScanCap];
        int count = 0;
        bool needsCollision(btBroadphaseProxy* p) const override {
            return count < kScanCap && p->m_clientObject != self;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (cp.getDistance() > 0.f || count >= kScanCap) return 0;
            const btCollisionObject* o =
                a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
            for (int i = 0; i < count; ++i)
                if (hits[i] == o) return 0;
            hits[count++] = o;
            return 0;
        }
    };

    explicit BulletSide(const Layout& l) : layout(l) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        groundShape.setLocalScaling(btVector3(l.Half() * 1.5f, 0.5f, l.Half() * 1.5f));
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setFriction(0.6f);
        world.addCollisionObject(&ground);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.f, inertia);
        for (int i = 0; i < l.boxes; ++i) {
            const glm::vec3 p = l.BoxStart(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &boxShape, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            info.m_friction = 0.6f;
            info.m_linearSleepingThreshold = 0.05f;
            info.m_angularSleepingThreshold = 0.05f;
            info.m_angularDamping = 0.05f;
            boxes.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(boxes.back().get());
        }
        for (int j = 0; j < l.movers; ++j) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&moverShape);
            const glm::vec3 p = l.MoverAt(j, 0);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get());
            movers.push_back(std::move(o));
        }
        poses.resize(boxes.size());
    }

    void Frame() {
        for (int j = 0; j < int(movers.size()); ++j) {
            btCollisionObject& o = *movers[size_t(j)];
            const glm::vec3 p = layout.MoverAt(j, frame);
            o.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.updateSingleAabb(&o);
            if (layout.Scans(j, frame)) {
                btCollisionObject probe;
                probe.setCollisionShape(&scanShape);
                probe.setWorldTransform(o.getWorldTransform());
                Scan scan;
                scan.self = &probe;
                world.contactTest(&probe, scan);
                found += scan.count;
            }
        }
        for (int i = 0; i < int(boxes.size()); ++i)
            if (layout.Kicked(i, frame)) {
                const glm::vec3 v = layout.Kick(i);
                boxes[size_t(i)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
                boxes[size_t(i)]->activate(true);
            }
        world.stepSimulation(kStep, 0, kStep);
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isActive()) poses[i] = boxes[i]->getWorldTransform();
        // Exact queries next frame: the boxes' broad-phase boxes where the step left them.
        for (auto& b : boxes)
            if (b->isActive()) world.updateSingleAabb(b.get());
        ++frame;
    }
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_FloorEngineVsBullet(benchmark::State& state) {
    const Layout layout(int(state.range(0)), int(state.range(1)));
    EngineSide engineSide(layout);
    BulletSide bulletSide(layout);
    for (int i = 0; i < 100; ++i) {  // let the kicked boxes get going
        engineSide.Frame();
        bulletSide.Frame();
    }
    double engineTime = 0, bulletTime = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engineSide.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        bulletSide.Frame();
        const auto t2 = std::chrono::steady_clock::now();
        engineTime += Seconds(t1 - t0);
        bulletTime += Seconds(t2 - t1);
        ++frames;
    }
    state.counters["engine_ms"] = engineTime * 1e3 / double(frames);
    state.counters["bullet_ms"] = bulletTime * 1e3 / double(frames);
    state.counters["ratio"] = engineTime / bulletTime;
    state.counters["found_engine"] = double(engineSide.scene->found) / double(engineSide.scene->frame);
    state.counters["found_bullet"] = double(bulletSide.found) / double(bulletSide.frame);
}
BENCHMARK(BM_FloorEngineVsBullet)
    ->ArgNames({"boxes", "movers"})
    ->Args({1000, 500})
    ->Args({2000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace holdout
