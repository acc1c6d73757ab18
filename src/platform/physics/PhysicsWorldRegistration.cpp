// Colliders and bodies joining and leaving the world.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace holdout {

using namespace physics_detail;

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

}  // namespace holdout
