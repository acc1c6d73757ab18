#include "platform/physics/PhysicsWorldState.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"

namespace holdout::physics_detail {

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

void RemoveChild(WorldState& s, BodyRecord& b, ColliderRecord* r) {
    auto it = std::find(b.children.begin(), b.children.end(), r);
    if (it != b.children.end()) {
        b.shapeStamp = ++s.shapeStamps;
        int i = static_cast<int>(it - b.children.begin());
        if (b.compound) {
            // Mirrors btCompoundShape::removeChildShapeByIndex (swap with the last) so the indices
            // Bullet reports keep naming the right collider.
            if (i < b.compound->getNumChildShapes()) b.compound->removeChildShapeByIndex(i);
        } else if (b.body && b.body->getCollisionShape() == r->shape.get()) {
            // The body wore this collider's shape itself: it leaves the world until it is rebuilt,
            // so Bullet never touches the shape after it goes.
            if (b.inWorld) s.world.removeRigidBody(b.body.get());
            b.inWorld = false;
            b.body->setCollisionShape(&s.emptyShape);
        }
        std::swap(b.children[i], b.children.back());
        b.children.pop_back();
    }
    r->inCompound = false;
    b.needsRebuild = true;
    Queue(s, b);
}

void Queue(WorldState& s, ColliderRecord& r) {
    if (r.queued) return;
    r.queued = true;
    s.dirtyColliders.push_back(&r);
}

void Queue(WorldState& s, BodyRecord& b) {
    if (b.queued) return;
    b.queued = true;
    s.dirtyBodies.push_back(&b);
}

void Unqueue(WorldState& s, ColliderRecord& r) {
    if (r.queued) std::erase(s.dirtyColliders, &r);
    r.queued = false;
    std::erase(s.unresolved, &r);
}

void Unqueue(WorldState& s, BodyRecord& b) {
    if (b.queued) std::erase(s.dirtyBodies, &b);
    if (b.moveQueued) std::erase(s.movers, &b);
    if (b.aabbStale) std::erase(s.staleAabbs, &b);
    b.queued = b.moveQueued = b.aabbStale = false;
}

void RefreshStaleAabbs(WorldState& s) {
    for (BodyRecord* b : s.staleAabbs) {
        b->aabbStale = false;
        if (b->inWorld) s.world.updateSingleAabb(b->body.get());
    }
    s.staleAabbs.clear();
}

void ColliderRecord::OnNodeChanged() {
    // The step writing a body back moves its compound with it: nothing to sync there.
    if (inCompound && body && state->writingBack == body) return;
    Queue(*state, *this);
}

void BodyRecord::OnNodeChanged() {
    if (state->writingBack == this) return;
    Queue(*state, *this);
}

void WakeBodiesIn(WorldState& s, const btVector3& mn, const btVector3& mx) {
    if (s.sleepingBodies == 0) return;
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

}  // namespace holdout::physics_detail
