// Rays, sweeps and overlaps against the synced world.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace holdout {

using namespace physics_detail;

namespace {

// Receives Bullet's ray hits in one of two modes. By default it keeps the nearest hit and returns
// its fraction, which shortens the ray for whatever is tested next. With all set it leaves the
// closest fraction alone, so nothing is cut off, and gathers one entry per collider in hits, which
// must then point at a vector.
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
    // Coarse test on the whole object; a body's object can stand for several colliders, so
    // addSingleResult checks the one actually hit again.
    bool needsCollision(btBroadphaseProxy* p) const override {
        return AcceptObject(static_cast<const btCollisionObject*>(p->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = Resolve(r.m_collisionObject, idx);
        // Returning the fraction unchanged drops the hit without shortening the ray, so colliders
        // behind a rejected one are still found.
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
            // A mesh can report several triangles for one collider, so an existing entry gives way
            // only to a nearer hit: fraction 0.3 replaces 0.5, while 0.7 is ignored.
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

// Keeps the nearest hit of a swept shape. Exclusion is by collider rather than by object, so when
// one child of a compound body overlaps the start, its siblings can still be hit.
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
        // Unlike the normal, the point needs no transform: Bullet delivers it in world space
        // despite the field's name.
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// Collects each overlapping collider once (a per-query mark on its record) and stops testing
// candidates once `limit` are found.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    int mask;
    bool triggers;
    std::vector<ColliderRecord*>* out;
    size_t limit;
    uint32_t mark;
    OverlapCallback(const btCollisionObject* s, int m, bool t, std::vector<ColliderRecord*>* o, size_t lim,
                    uint32_t mk)
        : self(s), mask(m), triggers(t), out(o), limit(lim), mark(mk) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        if (out->size() >= limit) return false;
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != self && AcceptObject(o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance means a gap is left between the shapes; zero or less counts as
        // overlap.
        if (cp.getDistance() > 0.f) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        const btCollisionObject* o = other->getCollisionObject();
        // For a body the wrapper's index tells which compound child was touched; other objects
        // pass -1.
        ColliderRecord* c = Resolve(o, o->getUserIndex() == kKindBody ? other->m_index : -1);
        // One candidate can yield many contact points and several colliders, so the limit is
        // tested again here, and the mark stops a collider being added twice.
        if (out->size() < limit && Accept(c, mask, triggers) && c->overlapMark != mark) {
            c->overlapMark = mark;
            out->push_back(c);
        }
        return 0;
    }
};

}  // namespace

// Bullet reports hits as fractions of the segment from origin to the end point, so fraction times
// reach gives the distance. With direction (0, 0, 2) and a reach of 10 the segment is 10 long, and
// a hit at fraction 0.25 lies 2.5 away. A null hit is allowed when only the yes or no matters.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, bool includeTriggers, RaycastHit* hit) {
    const float len = glm::length(direction);
    // The negated comparisons also turn away NaN, along with zero directions and zero or negative
    // distances, before any sync is paid for.
    if (!(len > 1e-6f) || !(maxDistance > 0.f)) return false;
    SyncForQuery();
    // An infinite distance times a zero component of dir would put NaN in the end point, so the
    // reach is capped first.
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
    // Distances still hold fractions here; all share one positive reach, so sorting before scaling
    // gives the same order. Hits at equal fractions come in no set order.
    std::sort(hits.begin(), hits.end(),
              [](auto& x, auto& y) { return x.second.distance < y.second.distance; });
    for (auto& [rec, h] : hits) {
        h.distance *= reach;
        h.rigidbody = rec->body ? rec->body->rb : nullptr;
        out.push_back(h);
    }
}

// Shared by BoxCast and SphereCast. Two passes use the same mask and trigger rule: a contact test
// at the start pose collects what is already touched, then the sweep skips those colliders and
// keeps the nearest of the rest. The orientation stays fixed along the path.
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
    // The probe is a local object never added to the world; it only gives the contact test a shape
    // and a pose.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(from);
    // The new serial makes marks left by earlier queries stale without clearing them. There is no
    // limit, since a starting overlap left out of the list could be reported as a hit.
    OverlapCallback start(&probe, layerMask, includeTriggers, &s.excluded, SIZE_MAX, ++s.overlapSerial);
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
    // Negative extents count by their size, and zero or tiny ones become 0.0001, so the box never
    // goes flat.
    glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(ToBt(h));
    // Bullet takes the margin out of the half extents, so a margin thicker than the box would
    // leave a negative core. A smallest half extent of 0.05 gives 0.01; from 0.2 up it stays 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    return Sweep(box, center, orientation, direction, maxDistance, layerMask, includeTriggers, hit);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, int layerMask, bool includeTriggers, RaycastHit* hit) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Sweep(sphere, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask, includeTriggers,
                 hit);
}

// Borrows the sweep's excluded list as its result buffer, which is why it is cleared first. The
// limit therefore counts this query's finds only, not what out already held.
void PhysicsWorld::Overlap(btCollisionShape& shape, const glm::vec3& center, const glm::quat& orientation,
                           int layerMask, bool includeTriggers, std::vector<Collider*>& out, size_t limit) {
    if (limit == 0) return;
    SyncForQuery();
    auto& s = *state_;
    s.excluded.clear();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, orientation));
    OverlapCallback cb(&probe, layerMask, includeTriggers, &s.excluded, limit, ++s.overlapSerial);
    s.world.contactTest(&probe, cb);
    for (ColliderRecord* r : s.excluded) out.push_back(r->collider);
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask, bool includeTriggers,
                                 std::vector<Collider*>& out, size_t limit) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    Overlap(sphere, center, glm::quat(1, 0, 0, 0), layerMask, includeTriggers, out, limit);
}

void PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                              const glm::quat& orientation, int layerMask, bool includeTriggers,
                              std::vector<Collider*>& out, size_t limit) {
    glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(ToBt(h));
    // Same margin rule as in BoxCast, so both queries test the same box: half extents (1, 0.1, 1)
    // give 0.02.
    box.setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    Overlap(box, center, orientation, layerMask, includeTriggers, out, limit);
}

}  // namespace holdout
