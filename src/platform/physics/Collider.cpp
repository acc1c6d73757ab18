/*
 * Ties a collider's life to the physics world and answers questions about its pose, body and
 * bounds. Enabling hands the collider to PhysicsWorld; while it is there, record_ links to the
 * world's bookkeeping, and disabling, destruction and MarkChanged do nothing without that link.
 * Shape classes build on ShapeFrame and PositiveScale, and WorldBounds in turn relies on their
 * triangles.
 */
#include "platform/physics/Collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/authoring/Schema.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/scene/ParentChanges.h"

namespace holdout {

Collider::~Collider() {
    if (record_) record_->world->RemoveCollider(this);
}

void Collider::Describe(Schema<Collider>& s) {
    s.Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().AddCollider(this);
}

void Collider::OnDisable() {
    if (record_) record_->world->RemoveCollider(this);
}

void Collider::MarkChanged() {
    if (record_) record_->OnNodeChanged();
}

namespace {

// Starts at the node itself, so a body there wins over one on an ancestor. Destroyed bodies and
// those outside the world are passed over and the climb goes on.
Rigidbody* FirstBodyUp(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        for (const auto& c : n->Components()) {
            if (c->IsDestroyed()) continue;
            if (auto* rb = ComponentCast<Rigidbody>(c.get()); rb && rb->InWorld()) return rb;
        }
    return nullptr;
}

}  // namespace

Rigidbody* Collider::AttachedRigidbody() const {
    physics_detail::ColliderRecord* r = record_;
    // Outside the world there is no record to cache in, so each call walks the hierarchy.
    if (!r) return FirstBodyUp(GetNode());
    // A body found earlier holds until a node is re-parented, a body comes or goes, or it is destroyed.
    const uint64_t parents = ParentChanges::Count(), bodies = r->state->bodyChanges;
    // A null result is cached as well, so a static collider does not climb its ancestors on every
    // call.
    if (r->attachedParents != parents || r->attachedBodies != bodies ||
        (r->attachedRb && r->attachedRb->IsDestroyed())) {
        r->attachedRb = FirstBodyUp(GetNode());
        r->attachedParents = parents;
        r->attachedBodies = bodies;
    }
    return r->attachedRb;
}

int Collider::Layer() const {
    return GetNode()->Layer();
}

glm::mat4 Collider::ShapeFrame() const {
    const Node* n = GetNode();
    // TransformPoint already applies the node's scale to the centre; the frame itself carries
    // none, so sizes must be multiplied by PositiveScale separately.
    return glm::translate(glm::mat4(1.f), n->TransformPoint(center)) * glm::mat4_cast(n->Rotation());
}

glm::vec3 Collider::PositiveScale() const {
    return glm::max(glm::abs(GetNode()->LossyScale()), glm::vec3(1e-4f));
}

void Collider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    // Kept per thread so that repeated calls reuse the capacity; both must be cleared because
    // AppendWorldTriangles only appends.
    thread_local std::vector<glm::vec3> vertices;
    thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    AppendWorldTriangles(vertices, indices);
    if (vertices.empty()) {
        // With no vertices the bounds shrink to a point at the node's origin, without the centre
        // offset.
        min = max = GetNode()->Position();
        return;
    }
    min = max = vertices.front();
    for (const auto& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

}  // namespace holdout
