#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/authoring/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"

namespace holdout {

using namespace physics_detail;

namespace physics_detail {

// Lets bodies collide by the layer matrix (the proxies' group/mask) and keeps the simulation
// from pairing two objects that never move each other (static, kinematic, trigger).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !(oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject());
    }
};

struct TriggerPair {
    uint64_t key = 0;
    Ref<Collider> a, b;
    /// The enter went out; only announced pairs get stays and exits.
    bool announced = false;
};

struct FoundPair {
    uint64_t key;
    ColliderRecord* a;
    ColliderRecord* b;
    bool operator<(const FoundPair& o) const { return key < o.key; }
};

struct PendingExit {
    Ref<Collider> a, b;
};

enum class TriggerEvent { Enter, Stay, Exit };

struct WorldState {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    uint32_t nextSerial = 1;
    bool bodiesChanged = false;
    std::vector<ColliderRecord*> unresolved;
    bool syncing = false;
    float fixedDeltaTime = 0.02f;
    // What the last full sync saw: a query syncs again only when a node moved or changed layer
    // since, a collider or body came, went or was reconfigured, or a new frame began (hand edits
    // of collider and body fields are picked up then, or at the next step).
    bool structureChanged = true;
    uint64_t syncedStamp = ~0ull;
    uint64_t syncedFrame = ~0ull;

    // Trigger bookkeeping: pairs sorted by key.
    std::vector<TriggerPair> pairs;
    std::vector<TriggerPair> nextPairs;
    std::vector<FoundPair> found;
    std::vector<btCollisionObject*> candidates;
    std::vector<PendingExit> removalExits;
    std::vector<PendingExit> removalScratch;
    std::vector<TriggerPair> enters, stays, exits;
    std::vector<Component*> deliverScratch;
    bool dispatching = false;

    // Query scratch.
    std::vector<ColliderRecord*> excluded;
    std::vector<btCollisionObject*> wakeScratch;
    std::vector<Collider*> overlapScratch;
};

}  // namespace physics_detail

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
constexpr float kFriction = 0.6f;
constexpr float kMaxRayLength = 1e5f;

uint64_t PairKey(const ColliderRecord* a, const ColliderRecord* b) {
    uint32_t lo = std::min(a->serial, b->serial), hi = std::max(a->serial, b->serial);
    return (uint64_t(lo) << 32) | hi;
}
bool KeyHas(uint64_t key, uint32_t serial) {
    return (key >> 32) == serial || uint32_t(key) == serial;
}

int LayerRow(const PhysicsSettings& s, int layer) {
    uint32_t row = 0;
    for (int j = 0; j < 32; ++j)
        if (s.LayersCollide(layer, j)) row |= 1u << j;
    return static_cast<int>(row);
}

bool MaskHas(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((uint32_t(mask) >> layer) & 1u);
}

// A destroyed collider counts as absent at once, though it leaves the world only at the end of
// the frame.
bool Accept(const ColliderRecord* r, int mask, bool triggers) {
    return r && (triggers || !r->trigger) && MaskHas(mask, r->layer) && !r->collider->IsDestroyed();
}

// The collider behind a Bullet object; a compound body names its child by index.
ColliderRecord* Resolve(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    switch (o->getUserIndex()) {
        case kKindCollider:
            return static_cast<ColliderRecord*>(o->getUserPointer());
        case kKindBody: {
            auto* b = static_cast<BodyRecord*>(o->getUserPointer());
            if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
                return b->children[childIndex];
            return b->children.empty() ? nullptr : b->children.front();
        }
        default:
            return nullptr;
    }
}

bool AcceptObject(const btCollisionObject* o, int mask, bool triggers) {
    if (!o) return false;
    if (o->getUserIndex() == kKindCollider)
        return Accept(static_cast<ColliderRecord*>(o->getUserPointer()), mask, triggers);
    if (o->getUserIndex() == kKindBody) {
        for (auto* c : static_cast<BodyRecord*>(o->getUserPointer())->children)
            if (Accept(c, mask, triggers)) return true;
    }
    return false;
}

btTransform NodePose(const Node* n) {
    return ToBt(n->Position(), n->Rotation());
}

btTransform ShapePose(const ColliderRecord& r) {
    return ToBt(r.node->TransformPoint(r.collider->center), r.node->Rotation());
}

// Unity-style drag (v *= 1 - drag * dt per step) as Bullet's damping (v *= (1 - d)^dt).
float DragToDamping(float drag, float dt) {
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    float keep = 1.f - drag * dt;
    if (keep <= 0.f) return 1.f;
    return std::clamp(1.f - std::pow(keep, 1.f / dt), 0.f, 1.f);
}

void RemoveChild(BodyRecord& b, ColliderRecord* r) {
    auto it = std::find(b.children.begin(), b.children.end(), r);
    if (it != b.children.end()) {
        int i = static_cast<int>(it - b.children.begin());
        // Mirrors btCompoundShape::removeChildShapeByIndex (swap with the last) so the indices
        // Bullet reports keep naming the right collider.
        if (b.compound && i < b.compound->getNumChildShapes()) b.compound->removeChildShapeByIndex(i);
        std::swap(b.children[i], b.children.back());
        b.children.pop_back();
    }
    r->inCompound = false;
    b.needsRebuild = true;
}

struct CandidateCallback : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* p) override {
        out->push_back(static_cast<btCollisionObject*>(p->m_clientObject));
        return true;
    }
};

// Wakes the sleeping dynamic bodies whose boxes reach into [mn, mx]: a solid collider that moved
// there, appeared or went may push them or have held them up.
void WakeBodiesIn(WorldState& s, const btVector3& mn, const btVector3& mx) {
    s.wakeScratch.clear();
    CandidateCallback gather;
    gather.out = &s.wakeScratch;
    s.broadphase.aabbTest(mn, mx, gather);
    for (btCollisionObject* o : s.wakeScratch)
        if (o->getUserIndex() == kKindBody && !o->isStaticOrKinematicObject() && !o->isActive())
            o->activate(true);
}

void WakeBodiesAround(WorldState& s, const btCollisionObject& o) {
    if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) WakeBodiesIn(s, p->m_aabbMin, p->m_aabbMax);
}

// Records which colliders of `other` touch `self` (points at or below zero distance).
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    int touchedMask = 0;  // bit i: compound child i (bit 0 for a lone collider)
    uint64_t extra = 0;   // children beyond 31 simply count as child 31
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.f) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        int idx = other->getCollisionObject()->getUserIndex() == kKindBody ? std::max(other->m_index, 0) : 0;
        touchedMask |= 1 << std::min(idx, 31);
        return 0;
    }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    bool all = false;
    ColliderRecord* best = nullptr;
    btVector3 normal{0, 0, 0};
    std::vector<std::pair<ColliderRecord*, RaycastHit>>* hits = nullptr;
    btVector3 from, to;

    RayCallback(int m, bool t, const btVector3& f, const btVector3& e)
        : mask(m), triggers(t), from(f), to(e) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return AcceptObject(static_cast<const btCollisionObject*>(p->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = Resolve(r.m_collisionObject, idx);
        if (!Accept(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            RaycastHit h;
            h.point = ToGlm(from.lerp(to, r.m_hitFraction));
            h.normal = ToGlm(n.safeNormalize());
            h.distance = r.m_hitFraction;  // scaled by the caller
            h.collider = c->collider;
            for (auto& e : *hits)
                if (e.first == c) {
                    if (r.m_hitFraction < e.second.distance) e.second = h;
                    return m_closestHitFraction;
                }
            hits->emplace_back(c, h);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = n;
        return r.m_hitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    int mask;
    bool triggers;
    const std::vector<ColliderRecord*>* excluded;
    ColliderRecord* best = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};

    SweepCallback(int m, bool t, const std::vector<ColliderRecord*>* ex)
        : mask(m), triggers(t), excluded(ex) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return AcceptObject(static_cast<const btCollisionObject*>(p->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = Resolve(r.m_hitCollisionObject, idx);
        if (!Accept(c, mask, triggers)) return m_closestHitFraction;
        if (std::find(excluded->begin(), excluded->end(), c) != excluded->end()) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    int mask;
    bool triggers;
    std::vector<ColliderRecord*>* out;
    OverlapCallback(const btCollisionObject* s, int m, bool t, std::vector<ColliderRecord*>* o)
        : self(s), mask(m), triggers(t), out(o) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != self && AcceptObject(o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.f) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        const btCollisionObject* o = other->getCollisionObject();
        ColliderRecord* c = Resolve(o, o->getUserIndex() == kKindBody ? other->m_index : -1);
        if (Accept(c, mask, triggers) && std::find(out->begin(), out->end(), c) == out->end())
            out->push_back(c);
        return 0;
    }
};

}  // namespace

// ---- lifetime ------------------------------------------------------------------------------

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
        r->collider->record_ = nullptr;
    }
    for (auto& b : s.bodies) {
        if (b->inWorld) s.world.removeRigidBody(b->body.get());
        b->rb->record_ = nullptr;
    }
    s.colliders.clear();
    s.bodies.clear();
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
    for (auto& r : s.colliders) r->needsBuild = true;
    for (auto& b : s.bodies) b->needsRebuild = true;
    s.structureChanged = true;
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

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->record_) return;
    auto& s = *state_;
    auto r = std::make_unique<ColliderRecord>();
    r->world = this;
    r->collider = c;
    r->node = c->GetNode();
    r->serial = s.nextSerial++;
    c->record_ = r.get();
    s.unresolved.push_back(r.get());
    s.structureChanged = true;
    s.colliders.push_back(std::move(r));
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderRecord* r = c->record_;
    if (!r) return;
    auto& s = *state_;
    // Its pairs end now; the exits go out with the next trigger pass (never from inside the
    // disable step that removed it). A destroyed collider ends them silently.
    for (size_t i = 0; i < s.pairs.size();) {
        TriggerPair& p = s.pairs[i];
        if (!KeyHas(p.key, r->serial)) {
            ++i;
            continue;
        }
        if (p.announced && !c->IsDestroyed() && p.a && p.b) s.removalExits.push_back({p.a, p.b});
        s.pairs.erase(s.pairs.begin() + i);
    }
    if (r->object) {
        if (!r->trigger) WakeBodiesAround(s, *r->object);
        s.world.removeCollisionObject(r->object.get());
    }
    if (r->inCompound && r->body) RemoveChild(*r->body, r);
    s.structureChanged = true;
    std::erase(s.unresolved, r);
    c->record_ = nullptr;
    auto it = std::find_if(s.colliders.begin(), s.colliders.end(), [r](auto& p) { return p.get() == r; });
    if (it != s.colliders.end()) {
        std::swap(*it, s.colliders.back());
        s.colliders.pop_back();
    }
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->record_) return;
    auto& s = *state_;
    auto b = std::make_unique<BodyRecord>();
    b->world = this;
    b->rb = rb;
    b->node = rb->GetNode();
    rb->record_ = b.get();
    s.bodies.push_back(std::move(b));
    s.bodiesChanged = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyRecord* b = rb->record_;
    if (!b) return;
    auto& s = *state_;
    if (b->body) {
        rb->velocity_ = ToGlm(b->body->getLinearVelocity());
        rb->angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    }
    // Its colliders stay in the world as static ones (or join another body) at the next sync.
    for (auto& r : s.colliders) {
        if (r->body != b) continue;
        if (r->inCompound) r->needsBuild = true;
        r->inCompound = false;
        r->body = nullptr;
    }
    if (b->inWorld) s.world.removeRigidBody(b->body.get());
    rb->record_ = nullptr;
    auto it = std::find_if(s.bodies.begin(), s.bodies.end(), [b](auto& p) { return p.get() == b; });
    if (it != s.bodies.end()) {
        std::swap(*it, s.bodies.back());
        s.bodies.pop_back();
    }
    s.bodiesChanged = true;
}

// ---- sync ----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    auto& s = *state_;
    if (s.syncing) return;
    s.syncing = true;
    s.structureChanged = false;
    s.syncedStamp = Node::ChangeStamp();
    s.syncedFrame = engine_->GetClock().frameCount;
    auto& world = s.world;

    // Which body each collider moves with: every collider when bodies came or went, else the new ones.
    auto findBody = [](const ColliderRecord& r) -> BodyRecord* {
        for (const Node* n = r.node; n; n = n->Parent())
            for (const auto& c : n->Components()) {
                if (c->IsDestroyed()) continue;
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->record_) return rb->record_;
            }
        return nullptr;
    };
    auto resolve = [&](ColliderRecord& r) {
        BodyRecord* b = findBody(r);
        if (b == r.body) return;
        if (r.inCompound && r.body) RemoveChild(*r.body, &r);
        r.body = b;
        r.needsBuild = true;
    };
    if (s.bodiesChanged) {
        for (auto& r : s.colliders) resolve(*r);
        s.bodiesChanged = false;
    } else {
        for (ColliderRecord* r : s.unresolved) resolve(*r);
    }
    s.unresolved.clear();

    for (auto& up : s.colliders) {
        ColliderRecord& r = *up;
        Collider* c = r.collider;
        const uint64_t version = r.node->TransformVersion();
        const bool moved = version != r.version;
        const int layer = r.node->Layer();
        if (c->ShapeKey() != r.key || c->isTrigger != r.trigger || c->center != r.center || layer != r.layer)
            r.needsBuild = true;
        if (moved && c->PositiveScale() != r.scale) r.needsBuild = true;
        const bool joins = r.body && !c->isTrigger && c->CanJoinBody();
        if (joins != r.inCompound) r.needsBuild = true;

        if (r.needsBuild) {
            if (r.object) {
                if (!r.trigger) WakeBodiesAround(s, *r.object);
                world.removeCollisionObject(r.object.get());
                r.object.reset();
            }
            if (r.inCompound) RemoveChild(*r.body, &r);
            r.key = c->ShapeKey();
            r.trigger = c->isTrigger;
            r.center = c->center;
            r.layer = layer;
            r.scale = c->PositiveScale();
            r.version = version;
            r.shape = c->BuildShape(r.scale);
            r.needsBuild = false;
            if (!r.shape) continue;  // nothing to collide with (an empty mesh)
            r.shape->setUserPointer(&r);
            if (joins) {
                r.body->children.push_back(&r);
                r.body->needsRebuild = true;
                r.inCompound = true;
            } else {
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(r.shape.get());
                o->setWorldTransform(ShapePose(r));
                o->setInterpolationWorldTransform(o->getWorldTransform());
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                     (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
                o->setFriction(kFriction);
                o->setUserPointer(&r);
                o->setUserIndex(kKindCollider);
                // Like Bullet's own static bodies: sleeping bodies resting on it are left alone by
                // the simulation (the sync wakes them when it moves, appears or goes).
                o->setActivationState(ISLAND_SLEEPING);
                // Triggers take no part in the simulation's pairs; the trigger pass finds their overlaps.
                world.addCollisionObject(o.get(), int(1u << layer),
                                         r.trigger ? 0 : LayerRow(settings_, layer));
                if (!r.trigger) WakeBodiesAround(s, *o);
                r.object = std::move(o);
            }
            continue;
        }
        if (!moved) continue;
        r.version = version;
        if (r.object) {
            // Bodies where it was (left unsupported) and where it is now (pushed) wake up.
            if (!r.trigger) WakeBodiesAround(s, *r.object);
            r.object->setWorldTransform(ShapePose(r));
            r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
            world.updateSingleAabb(r.object.get());
            if (!r.trigger) WakeBodiesAround(s, *r.object);
        } else if (r.inCompound && r.node != r.body->node) {
            r.body->childPosesDirty = true;
        }
    }

    for (auto& up : s.bodies) {
        BodyRecord& b = *up;
        Rigidbody* rb = b.rb;
        if (rb->isKinematic != b.isKinematic || rb->mass != b.mass) b.needsRebuild = true;
        if (b.needsRebuild) {
            RebuildBody(b);
            continue;
        }
        if (rb->useGravity != b.useGravity || rb->drag != b.drag || rb->angularDrag != b.angularDrag ||
            rb->constraints != b.constraints)
            ApplyBodyFields(b);
        btRigidBody& body = *b.body;
        if (b.childPosesDirty) {
            btTransform inv = NodePose(b.node).inverse();
            for (size_t i = 0; i < b.children.size(); ++i)
                b.compound->updateChildTransform(int(i), inv * ShapePose(*b.children[i]), false);
            b.compound->recalculateLocalAabb();
            b.childPosesDirty = false;
            if (!b.isKinematic) body.activate(true);
            world.updateSingleAabb(&body);
        }
        const uint64_t version = b.node->TransformVersion();
        if (version != b.version) {
            // Someone moved the node: the body is placed there (velocity kept).
            btTransform t = NodePose(b.node);
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
            if (!b.isKinematic) body.activate(true);
            world.updateSingleAabb(&body);
            b.version = version;
        }
    }
    s.syncing = false;
}

void PhysicsWorld::RebuildBody(BodyRecord& b) {
    auto& s = *state_;
    Rigidbody* rb = b.rb;
    if (b.inWorld) {
        s.world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    const btTransform pose = NodePose(b.node);
    const btTransform inv = pose.inverse();
    auto compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
    int group = 0, mask = 0;
    for (ColliderRecord* c : b.children) {
        compound->addChildShape(inv * ShapePose(*c), c->shape.get());
        group |= int(1u << c->layer);
        mask |= LayerRow(settings_, c->layer);
    }
    // A body with no solid collider still falls; it just touches nothing.
    if (b.children.empty()) group = int(1u << b.node->Layer());

    const bool kinematic = rb->isKinematic;
    const float mass = kinematic ? 0.f : std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (!b.children.empty()) compound->calculateLocalInertia(mass, inertia);
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
        if (b.children.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    }
    const bool fresh = !b.body;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = kFriction;
        info.m_linearSleepingThreshold = 0.05f;
        info.m_angularSleepingThreshold = 0.05f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kKindBody);
        b.body->setLinearVelocity(ToBt(rb->velocity_));
        b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
        b.version = b.node->TransformVersion();
    } else {
        b.body->setCollisionShape(compound.get());
        b.body->setMassProps(mass, inertia);
    }
    b.compound = std::move(compound);
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->updateInertiaTensor();
    b.mass = rb->mass;
    b.isKinematic = kinematic;
    b.childPosesDirty = false;
    ApplyBodyFields(b);
    if (kinematic) {
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0.f);
    }
    s.world.addRigidBody(b.body.get(), group, b.children.empty() ? 0 : mask);
    b.inWorld = true;
    b.needsRebuild = false;
    b.wasActive = true;
}

void PhysicsWorld::ApplyBodyFields(BodyRecord& b) {
    Rigidbody* rb = b.rb;
    btRigidBody& body = *b.body;
    const float dt = state_->fixedDeltaTime;
    body.setGravity(rb->useGravity && !b.isKinematic ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    body.setDamping(DragToDamping(rb->drag, dt), DragToDamping(rb->angularDrag, dt));
    const int k = rb->constraints;
    body.setLinearFactor(btVector3((k & kFreezePositionX) ? 0.f : 1.f, (k & kFreezePositionY) ? 0.f : 1.f,
                                   (k & kFreezePositionZ) ? 0.f : 1.f));
    body.setAngularFactor(btVector3((k & kFreezeRotationX) ? 0.f : 1.f, (k & kFreezeRotationY) ? 0.f : 1.f,
                                    (k & kFreezeRotationZ) ? 0.f : 1.f));
    // Called only when a field changed: a sleeping body wakes to feel it (gravity back, an axis freed).
    if (!b.isKinematic) body.activate(true);
    b.useGravity = rb->useGravity;
    b.drag = rb->drag;
    b.angularDrag = rb->angularDrag;
    b.constraints = rb->constraints;
}

void PhysicsWorld::TeleportBody(BodyRecord& b, const glm::vec3* position, const glm::quat* rotation) {
    if (!b.body || b.needsRebuild) SyncTransforms();
    if (position) b.node->SetPosition(*position);
    if (rotation) b.node->SetRotation(*rotation);
    if (!b.body) return;
    btTransform t = b.body->getWorldTransform();
    if (position) t.setOrigin(ToBt(*position));
    if (rotation) t.setRotation(ToBt(*rotation));
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    if (!b.isKinematic) b.body->activate(true);
    state_->world.updateSingleAabb(b.body.get());
    b.version = b.node->TransformVersion();
}

void PhysicsWorld::SyncForQuery() {
    const auto& s = *state_;
    if (s.structureChanged || s.bodiesChanged || !s.unresolved.empty() ||
        s.syncedStamp != Node::ChangeStamp() || s.syncedFrame != engine_->GetClock().frameCount)
        SyncTransforms();
}

btRigidBody* PhysicsWorld::BuiltBody(BodyRecord& b) {
    if (!b.body || b.needsRebuild) SyncTransforms();
    return b.body.get();
}

// ---- step ----------------------------------------------------------------------------------

void PhysicsWorld::Step(float deltaTime) {
    auto& s = *state_;
    if (deltaTime <= 0.f) return;
    s.fixedDeltaTime = deltaTime;
    SyncTransforms();

    for (auto& up : s.bodies) {
        BodyRecord& b = *up;
        if (!b.hasMovePosition && !b.hasMoveRotation) continue;
        btRigidBody& body = *b.body;
        btTransform t = body.getWorldTransform();
        if (b.hasMovePosition) t.setOrigin(ToBt(b.movePosition));
        if (b.hasMoveRotation) t.setRotation(ToBt(b.moveRotation));
        b.hasMovePosition = b.hasMoveRotation = false;
        body.setWorldTransform(t);
        // A kinematic body keeps its old interpolation pose: the step turns the difference
        // into the velocity that pushes what it sweeps through.
        if (!b.isKinematic) {
            body.setInterpolationWorldTransform(t);
            body.activate(true);
        }
        b.movedThisStep = true;
    }

    s.world.stepSimulation(deltaTime, 0, deltaTime);

    for (auto& up : s.bodies) {
        BodyRecord& b = *up;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        bool write = b.movedThisStep;
        if (!b.isKinematic) {
            const bool active = body.isActive();
            write = write || active || b.wasActive;
            b.wasActive = active;
        }
        b.movedThisStep = false;
        if (!write) continue;
        const btTransform& t = body.getWorldTransform();
        b.node->SetPositionAndRotation(ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation())));
        b.version = b.node->TransformVersion();
        // Trigger tests and queries before the next step see where the body ended up.
        s.world.updateSingleAabb(&body);
    }
}

// ---- triggers ------------------------------------------------------------------------------

void PhysicsWorld::RunTriggers() {
    auto& s = *state_;
    if (s.dispatching) return;
    SyncTransforms();

    // 1. Every touching pair, confirmed by the narrow phase (the broad phase only knows boxes).
    s.found.clear();
    CandidateCallback gather;
    gather.out = &s.candidates;
    for (auto& up : s.colliders) {
        ColliderRecord& t = *up;
        if (!t.trigger || !t.object || t.collider->IsDestroyed()) continue;
        btVector3 mn, mx;
        t.shape->getAabb(t.object->getWorldTransform(), mn, mx);
        s.candidates.clear();
        s.broadphase.aabbTest(mn, mx, gather);
        for (btCollisionObject* o : s.candidates) {
            if (o == t.object.get()) continue;
            const int kind = o->getUserIndex();
            auto pairable = [&](ColliderRecord& other) {
                if (other.node == t.node || other.collider->IsDestroyed()) return false;
                if (t.body && t.body == other.body) return false;
                if (other.trigger && !(t.body || other.body)) return false;
                return settings_.LayersCollide(t.layer, other.layer);
            };
            if (kind == kKindCollider) {
                auto& other = *static_cast<ColliderRecord*>(o->getUserPointer());
                // A trigger pair is looked at from its older side only.
                if (other.trigger && other.serial < t.serial) continue;
                if (!pairable(other)) continue;
                TouchCallback touch;
                touch.self = t.object.get();
                s.world.contactPairTest(t.object.get(), o, touch);
                if (touch.touchedMask) s.found.push_back({PairKey(&t, &other), &t, &other});
            } else if (kind == kKindBody) {
                auto& body = *static_cast<BodyRecord*>(o->getUserPointer());
                if (body.children.empty() || &body == t.body) continue;
                TouchCallback touch;
                touch.self = t.object.get();
                s.world.contactPairTest(t.object.get(), o, touch);
                for (size_t i = 0; i < body.children.size() && touch.touchedMask; ++i) {
                    if (!(touch.touchedMask & (1 << std::min<int>(int(i), 31)))) continue;
                    ColliderRecord& other = *body.children[i];
                    if (pairable(other)) s.found.push_back({PairKey(&t, &other), &t, &other});
                }
            }
        }
    }
    // Replayable: contacts go out in the order of the colliders' serials, never their addresses.
    std::sort(s.found.begin(), s.found.end());
    s.found.erase(std::unique(s.found.begin(), s.found.end(),
                              [](const FoundPair& x, const FoundPair& y) { return x.key == y.key; }),
                  s.found.end());

    // 2. Diff against the last step's pairs (both sorted by key).
    s.nextPairs.clear();
    s.enters.clear();
    s.stays.clear();
    s.exits.clear();
    size_t i = 0, j = 0;
    while (i < s.pairs.size() || j < s.found.size()) {
        if (j == s.found.size() || (i < s.pairs.size() && s.pairs[i].key < s.found[j].key)) {
            if (s.pairs[i].announced) s.exits.push_back(s.pairs[i]);
            ++i;
        } else if (i == s.pairs.size() || s.found[j].key < s.pairs[i].key) {
            const FoundPair& f = s.found[j++];
            ColliderRecord* lo = f.a->serial < f.b->serial ? f.a : f.b;
            ColliderRecord* hi = lo == f.a ? f.b : f.a;
            TriggerPair p{f.key, lo->collider, hi->collider, false};
            s.enters.push_back(p);
            s.nextPairs.push_back(std::move(p));
        } else {
            // An enter that could not go out last time (a side was away) is tried again.
            (s.pairs[i].announced ? s.stays : s.enters).push_back(s.pairs[i]);
            s.nextPairs.push_back(s.pairs[i]);
            ++i;
            ++j;
        }
    }
    s.pairs.swap(s.nextPairs);

    // 3. Deliver. Game code may add or remove colliders meanwhile: every event is checked
    // against the live pair list first, and exits of colliders removed now go out at the end.
    s.dispatching = true;
    auto flushRemovals = [&] {
        for (int guard = 0; guard < 8 && !s.removalExits.empty(); ++guard) {
            s.removalScratch.swap(s.removalExits);
            for (auto& e : s.removalScratch) Deliver(TriggerEvent::Exit, e.a, e.b);
            s.removalScratch.clear();
        }
    };
    flushRemovals();
    for (auto& p : s.exits) Deliver(TriggerEvent::Exit, p.a, p.b);
    for (auto& p : s.enters) {
        TriggerPair* live = FindPair(p.key);
        if (!live || !p.a || !p.b || !p.a->InWorld() || !p.b->InWorld()) continue;
        live->announced = true;
        Deliver(TriggerEvent::Enter, p.a, p.b);
    }
    for (auto& p : s.stays) {
        TriggerPair* live = FindPair(p.key);
        if (!live || !live->announced || !p.a || !p.b || !p.a->InWorld() || !p.b->InWorld()) continue;
        Deliver(TriggerEvent::Stay, p.a, p.b);
    }
    flushRemovals();
    s.dispatching = false;
}

physics_detail::TriggerPair* PhysicsWorld::FindPair(uint64_t key) {
    auto& pairs = state_->pairs;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const TriggerPair& p, uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::Deliver(physics_detail::TriggerEvent event, Collider* a, Collider* b) {
    if (!a || !b) return;
    DeliverSide(event, a, b);
    DeliverSide(event, b, a);
}

void PhysicsWorld::DeliverSide(physics_detail::TriggerEvent event, Collider* self, Collider* other) {
    Node* own = self->GetNode();
    Rigidbody* rb = self->AttachedRigidbody();
    Node* bodyNode = rb ? rb->GetNode() : nullptr;
    auto& scratch = state_->deliverScratch;
    for (Node* n : {own, bodyNode == own ? nullptr : bodyNode}) {
        if (!n || n->IsDestroyed() || !n->ActiveInHierarchy()) continue;
        scratch.clear();
        for (const auto& c : n->Components()) scratch.push_back(c.get());
        for (Component* c : scratch) {
            if (c->IsDestroyed() || !c->IsActiveAndEnabled() || !n->ActiveInHierarchy()) continue;
            switch (event) {
                case TriggerEvent::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case TriggerEvent::Stay:
                    c->OnTriggerStay(other);
                    break;
                case TriggerEvent::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        }
    }
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, bool includeTriggers, RaycastHit* hit) {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0.f)) return false;
    SyncForQuery();
    const float reach = std::min(maxDistance, kMaxRayLength);
    const glm::vec3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb(layerMask, includeTriggers, from, to);
    state_->world.rayTest(from, to, cb);
    if (!cb.best) return false;
    if (hit) {
        hit->point = ToGlm(from.lerp(to, cb.m_closestHitFraction));
        hit->normal = ToGlm(cb.normal.safeNormalize());
        hit->distance = cb.m_closestHitFraction * reach;
        hit->collider = cb.best->collider;
        hit->rigidbody = cb.best->body ? cb.best->body->rb : nullptr;
    }
    return true;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              int layerMask, bool includeTriggers, std::vector<RaycastHit>& out) {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0.f)) return;
    SyncForQuery();
    const float reach = std::min(maxDistance, kMaxRayLength);
    const glm::vec3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    std::vector<std::pair<ColliderRecord*, RaycastHit>> hits;
    RayCallback cb(layerMask, includeTriggers, from, to);
    cb.all = true;
    cb.hits = &hits;
    state_->world.rayTest(from, to, cb);
    std::sort(hits.begin(), hits.end(),
              [](auto& x, auto& y) { return x.second.distance < y.second.distance; });
    for (auto& [rec, h] : hits) {
        h.distance *= reach;
        h.rigidbody = rec->body ? rec->body->rb : nullptr;
        out.push_back(h);
    }
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const glm::vec3& center, const glm::quat& orientation,
                         const glm::vec3& direction, float maxDistance, int layerMask, bool includeTriggers,
                         RaycastHit* hit) {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0.f)) return false;
    SyncForQuery();
    auto& s = *state_;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const glm::vec3 dir = direction / len;
    const btTransform from = ToBt(center, orientation);
    const btTransform to = ToBt(center + dir * reach, orientation);

    // What the shape already overlaps at its start is not reported.
    s.excluded.clear();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(from);
    OverlapCallback start(&probe, layerMask, includeTriggers, &s.excluded);
    s.world.contactTest(&probe, start);

    SweepCallback cb(layerMask, includeTriggers, &s.excluded);
    s.world.convexSweepTest(&shape, from, to, cb);
    if (!cb.best) return false;
    if (hit) {
        hit->point = ToGlm(cb.point);
        hit->normal = ToGlm(cb.normal.safeNormalize());
        hit->distance = cb.m_closestHitFraction * reach;
        hit->collider = cb.best->collider;
        hit->rigidbody = cb.best->body ? cb.best->body->rb : nullptr;
    }
    return true;
}

bool PhysicsWorld::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                           const glm::quat& orientation, float maxDistance, int layerMask,
                           bool includeTriggers, RaycastHit* hit) {
    glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(ToBt(h));
    box.setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    return Sweep(box, center, orientation, direction, maxDistance, layerMask, includeTriggers, hit);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, int layerMask, bool includeTriggers, RaycastHit* hit) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Sweep(sphere, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask, includeTriggers,
                 hit);
}

void PhysicsWorld::Overlap(btCollisionShape& shape, const glm::vec3& center, const glm::quat& orientation,
                           int layerMask, bool includeTriggers, std::vector<Collider*>& out) {
    SyncForQuery();
    auto& s = *state_;
    s.excluded.clear();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, orientation));
    OverlapCallback cb(&probe, layerMask, includeTriggers, &s.excluded);
    s.world.contactTest(&probe, cb);
    for (ColliderRecord* r : s.excluded) out.push_back(r->collider);
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask, bool includeTriggers,
                                 std::vector<Collider*>& out) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    Overlap(sphere, center, glm::quat(1, 0, 0, 0), layerMask, includeTriggers, out);
}

void PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                              const glm::quat& orientation, int layerMask, bool includeTriggers,
                              std::vector<Collider*>& out) {
    glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(ToBt(h));
    box.setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    Overlap(box, center, orientation, layerMask, includeTriggers, out);
}

}  // namespace holdout
