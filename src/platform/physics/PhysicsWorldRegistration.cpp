// Colliders and bodies joining and leaving the world.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace holdout {

using namespace physics_detail;

namespace {

// Removes in constant time by moving the last entry into the gap, in both lists alike so they stay
// index for index. With four records, removing index 1 moves the record at 3 to 1 and renumbers
// it. The pop frees `r`, so its index is read first and callers must have dropped every other
// pointer to it.
template <class F, class T>
void SwapRemove(std::vector<F>& fields, std::vector<std::unique_ptr<T>>& list, T* r) {
    const size_t i = r->index;
    std::swap(list[i], list.back());
    list[i]->index = i;
    list.pop_back();
    fields[i] = fields.back();
    fields.pop_back();
}

}  // namespace

// Walks the subtree depth first, skipping colliders that have no record because they are not in
// the world.
void PhysicsWorld::CollectColliders(const Node& n, std::vector<ColliderRecord*>& out) {
    for (const auto& c : n.Components())
        if (auto* col = ComponentCast<Collider>(c.get()); col && col->record_) out.push_back(col->record_);
    for (const auto& child : n.Children()) CollectColliders(*child, out);
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->record_) return;
    auto& s = *state_;
    auto r = std::make_unique<ColliderRecord>();
    r->world = this;
    r->state = &s;
    r->collider = c;
    r->node = c->GetNode();
    // A collider that leaves and returns gets a new serial, so its new pairs never share a key
    // with exits still pending from before.
    r->serial = s.nextSerial++;
    r->index = s.colliders.size();
    c->record_ = r.get();
    r->node->AddWatcher(r.get());
    s.unresolved.push_back(r.get());
    Queue(s, *r);
    s.colliderFields.push_back({c});
    s.colliders.push_back(std::move(r));
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderRecord* r = c->record_;
    if (!r) return;
    auto& s = *state_;
    // Its pairs end now; the exits go out with the next trigger pass (never from inside the
    // disable step that removed it). A destroyed collider ends them silently.
    if (r->trigger || !s.pairs.empty()) {
        // Erasing in place keeps the pairs sorted by key; the index stays put because the next
        // pair slides into it.
        for (size_t i = 0; i < s.pairs.size();) {
            TriggerPair& p = s.pairs[i];
            if (!KeyHas(p.key, r->serial)) {
                ++i;
                continue;
            }
            if (p.announced && !c->IsDestroyed() && p.a && p.b) s.removalExits.push_back({p.key, p.a, p.b});
            s.pairs.erase(s.pairs.begin() + i);
        }
    }
    // Waking comes first because it reads the object's broad-phase box, which removal destroys.
    if (r->object) {
        if (!r->trigger) WakeBodiesAround(s, *r->object);
        s.world.removeCollisionObject(r->object.get());
        if (r->trigger) --s.triggerCount;
    }
    // The shape must leave the body while the record still owns it; RemoveChild also queues the
    // body for a rebuild.
    if (r->body) {
        if (r->inCompound) RemoveChild(s, *r->body, r);
        std::erase(r->body->attached, r);
    }
    Unqueue(s, *r);
    r->node->RemoveWatcher(r);
    c->record_ = nullptr;
    SwapRemove(s.colliderFields, s.colliders, r);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->record_) return;
    auto& s = *state_;
    auto b = std::make_unique<BodyRecord>();
    b->world = this;
    b->state = &s;
    b->rb = rb;
    b->node = rb->GetNode();
    b->index = s.bodies.size();
    rb->record_ = b.get();
    ++s.bodyChanges;
    b->node->AddWatcher(b.get());
    // The colliders on its node and below may move with it now.
    CollectColliders(*b->node, s.unresolved);
    Queue(s, *b);
    s.bodyFields.push_back({rb});
    s.bodies.push_back(std::move(b));
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyRecord* b = rb->record_;
    if (!b) return;
    auto& s = *state_;
    // The velocities live in the Bullet body, so they are saved to the component before that body
    // is freed.
    if (b->body) {
        rb->velocity_ = ToGlm(b->body->getLinearVelocity());
        rb->angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    }
    // Its colliders stay in the world as static ones (or join another body) at the next sync.
    for (ColliderRecord* r : b->attached) {
        // Only a collider that was part of the body's shape needs building again; triggers and
        // meshes already stand alone.
        if (r->inCompound) r->needsBuild = true;
        r->inCompound = false;
        r->body = nullptr;
        s.unresolved.push_back(r);
        Queue(s, *r);
    }
    b->attached.clear();
    b->children.clear();
    if (b->inWorld) s.world.removeRigidBody(b->body.get());
    Unqueue(s, *b);
    b->node->RemoveWatcher(b);
    rb->record_ = nullptr;
    ++s.bodyChanges;
    SwapRemove(s.bodyFields, s.bodies, b);
}

}  // namespace holdout
