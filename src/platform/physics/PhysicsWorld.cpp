// The physics world's lifetime: one per engine, made on first use, with its step systems.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/authoring/AssetDatabase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {

using namespace physics_detail;

namespace {

struct WorldEntry {
    Engine* engine;
    PhysicsWorld* world;
};
std::vector<WorldEntry>& Worlds() {
    static std::vector<WorldEntry> worlds;
    return worlds;
}

// System orders inside their phases: the step early, so later facilities see this step's poses.
constexpr int kStepOrder = -100;
constexpr int kTriggerOrder = -100;

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), state_(std::make_unique<WorldState>()) {
    auto& s = *state_;
    // The layers and their collision matrix are the project's.
    if (const AssetDatabase* db = AssetDatabase::InstanceOrNull())
        settings_ = PhysicsSettings::FromProject(db->Project());
    s.world.setGravity(ToBt(settings_.gravity));
    s.world.getPairCache()->setOverlapFilterCallback(&s.filter);
    // Only awake bodies get their boxes refreshed by the step; the sync refreshes whatever else it
    // moves, so sleeping bodies and still colliders cost nothing.
    s.world.setForceUpdateAllAabbs(false);
    s.fixedDeltaTime = engine.GetClock().fixedDeltaTime;
}

PhysicsWorld::~PhysicsWorld() {
    auto& s = *state_;
    for (auto& r : s.colliders) {
        if (r->object) s.world.removeCollisionObject(r->object.get());
        r->node->RemoveWatcher(r.get());
        r->collider->record_ = nullptr;
    }
    for (auto& b : s.bodies) {
        if (b->inWorld) s.world.removeRigidBody(b->body.get());
        b->node->RemoveWatcher(b.get());
        b->rb->record_ = nullptr;
    }
    s.colliders.clear();
    s.bodies.clear();
    s.colliderFields.clear();
    s.bodyFields.clear();
    auto& list = Worlds();
    std::erase_if(list, [this](const WorldEntry& e) { return e.world == this; });
}

PhysicsWorld& PhysicsWorld::Instance() {
    Engine& engine = Engine::Current();
    for (auto& e : Worlds())
        if (e.engine == &engine) return *e.world;
    // The engine's step system owns the world, so the world goes when the engine does (after the
    // engine has cleared its scenes, which removes every body and collider first).
    std::shared_ptr<PhysicsWorld> owner(new PhysicsWorld(engine));
    PhysicsWorld* w = owner.get();
    Worlds().push_back({&engine, w});
    engine.AddSystem(Phase::PhysicsStep, kStepOrder, [owner] { owner->Step(Time::FixedDeltaTime()); });
    engine.AddSystem(Phase::AfterPhysicsStep, kTriggerOrder, [w] { w->RunTriggers(); });
    return *w;
}

PhysicsWorld* PhysicsWorld::InstanceOrNull() {
    Engine* engine = Engine::CurrentOrNull();
    for (auto& e : Worlds())
        if (e.engine == engine) return e.world;
    return nullptr;
}

void PhysicsWorld::Configure(const PhysicsSettings& settings) {
    settings_ = settings;
    auto& s = *state_;
    s.world.setGravity(ToBt(settings_.gravity));
    // Rebuilding refilters every object with the new matrix and reapplies gravity.
    for (auto& r : s.colliders) {
        r->needsBuild = true;
        Queue(s, *r);
    }
    for (auto& b : s.bodies) {
        b->needsRebuild = true;
        Queue(s, *b);
    }
}

size_t PhysicsWorld::BodyCount() const {
    return state_->bodies.size();
}
size_t PhysicsWorld::ColliderCount() const {
    return state_->colliders.size();
}
size_t PhysicsWorld::TriggerPairCount() const {
    return state_->pairs.size();
}
std::vector<Collider*>& PhysicsWorld::OverlapScratch() {
    return state_->overlapScratch;
}

}  // namespace holdout
