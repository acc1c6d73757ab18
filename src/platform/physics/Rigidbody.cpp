/*
 * Connects the scene component to its Bullet body through record_, the world's bookkeeping entry
 * for it. Enabling adds the component to the world, while disabling or destroying it takes it out.
 * Getters read the Bullet body if one is built and otherwise fall back to stored velocities or the
 * node's pose. Setters and forces ask the world for a built body first. Moves are parked in the
 * record and queued, whereas setting a pose goes straight to a teleport.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/authoring/Schema.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/scene/Node.h"

namespace holdout {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {
struct ConstraintName {
    const char* name;
    int bits;
};
// Group names carry several bits, so they mix freely with single ones: FreezePosition is 2|4|8 =
// 14, FreezeRotation is 16|32|64 = 112 and FreezeAll is 126.
constexpr ConstraintName kConstraintNames[] = {
    {"None", kConstraintsNone},
    {"FreezePositionX", kFreezePositionX},
    {"FreezePositionY", kFreezePositionY},
    {"FreezePositionZ", kFreezePositionZ},
    {"FreezeRotationX", kFreezeRotationX},
    {"FreezeRotationY", kFreezeRotationY},
    {"FreezeRotationZ", kFreezeRotationZ},
    {"FreezePosition", kFreezePosition},
    {"FreezeRotation", kFreezeRotation},
    {"FreezeAll", kFreezeAll},
};

// Accepts an integer bit mask or a list of names. The field is written only once the whole value
// has been accepted, so after an error it keeps what it had.
void ReadConstraints(Rigidbody& rb, const Json& v, LoadContext& ctx, const std::string& path) {
    if (v.is_number_integer()) {
        if (v < 0 || v > kFreezeAll) {
            ctx.Error(path, "constraint bits are 0.." + std::to_string(kFreezeAll) + ", got " + v.dump());
            return;
        }
        rb.constraints = v.get<int>();
        return;
    }
    if (!v.is_array()) {
        ctx.Error(path, "expected a number or a list of constraint names, got " + JsonTypeName(v));
        return;
    }
    // Names are OR-ed together, so order and repeats don't matter and an empty list gives 0. For
    // example, ["FreezePositionY", "FreezeRotation"] gives 4|112 = 116.
    int bits = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string item = v[i].is_string() ? v[i].get<std::string>() : std::string();
        bool known = false;
        for (const auto& c : kConstraintNames)
            if (item == c.name) {
                bits |= c.bits;
                known = true;
            }
        if (!known) {
            // The entry's index is appended to the path so the error points at the faulty item,
            // and one bad name rejects the whole list.
            ctx.Error(path + "/" + std::to_string(i),
                      "unknown constraint '" + item +
                          "' (FreezePositionX..Z, FreezeRotationX..Z, FreezePosition, "
                          "FreezeRotation, FreezeAll)");
            return;
        }
    }
    rb.constraints = bits;
}
}  // namespace

// Covers a component destroyed while it still has a record, since the record's world must not keep
// pointing at it.
Rigidbody::~Rigidbody() {
    if (record_) record_->world->RemoveBody(this);
}

// Constraints need a custom reader because they can be authored in two forms; the other fields
// bind directly to their members.
void Rigidbody::Describe(Schema<Rigidbody>& s) {
    s.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("neverSleep", &Rigidbody::neverSleep)
        .Field("sleepThreshold", &Rigidbody::sleepThreshold)
        .Field("sleepAngularThreshold", &Rigidbody::sleepAngularThreshold)
        .Custom("constraints", ReadConstraints);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (record_) record_->world->RemoveBody(this);
}

// Reads without asking for a build: until a Bullet body exists, this returns the stored value that
// SetVelocity leaves in velocity_.
glm::vec3 Rigidbody::Velocity() const {
    if (record_ && record_->body) return ToGlm(record_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    btRigidBody* body = record_ ? record_->world->BuiltBody(*record_) : nullptr;
    if (!body) {
        velocity_ = v;
        return;
    }
    // Frozen axes stay still whoever sets the velocity.
    body->setLinearVelocity(ToBt(v) * body->getLinearFactor());
    // Bullet does not integrate a sleeping body, so a new speed has to wake it. Setting zero
    // leaves a resting body asleep.
    if (v != glm::vec3(0.f)) body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (record_ && record_->body) return ToGlm(record_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    btRigidBody* body = record_ ? record_->world->BuiltBody(*record_) : nullptr;
    if (!body) {
        angularVelocity_ = w;
        return;
    }
    // The factor scales each world axis: with (0, 1, 0), a request of (2, 3, 0) becomes (0, 3, 0).
    body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
    if (w != glm::vec3(0.f)) body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = record_ ? record_->world->BuiltBody(*record_) : nullptr;
    // Unlike a velocity, a force is dropped rather than stored when there is no body. The body
    // test must come first, because a non-null body is what proves record_ is set.
    if (!body || record_->isKinematic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which the integration cancels
            // again. At mass 2 the inverse is 0.5, so an acceleration of 10 becomes a force of 20
            // and still yields 10.
            body->applyCentralForce(f / body->getInvMass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Added to the velocity directly, so mass plays no part; the factor must be applied
            // here because setLinearVelocity doesn't do it.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = record_ ? record_->world->BuiltBody(*record_) : nullptr;
    if (!body || record_->isKinematic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        // Mass-independent turns go straight through the inverse inertia's inverse.
        case ForceMode::Acceleration:
            // Inverting the world-space inverse inertia gives back the inertia tensor, so the
            // torque produces the requested angular acceleration whatever the body's shape or
            // mass.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!record_) {
        GetNode()->SetPosition(position);
        return;
    }
    // Position and rotation have separate flags in one record, so moving both in a step needs a
    // single queue entry, and a repeated call just overwrites the target.
    record_->hasMovePosition = true;
    record_->movePosition = position;
    QueueMove();
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!record_) {
        GetNode()->SetRotation(rotation);
        return;
    }
    record_->hasMoveRotation = true;
    record_->moveRotation = glm::normalize(rotation);
    QueueMove();
}

glm::vec3 Rigidbody::Position() const {
    if (record_ && record_->body) return ToGlm(record_->body->getWorldTransform().getOrigin());
    return GetNode()->Position();
}

glm::quat Rigidbody::Rotation() const {
    if (record_ && record_->body)
        return glm::normalize(ToGlm(record_->body->getWorldTransform().getRotation()));
    return GetNode()->Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    if (!record_) {
        GetNode()->SetPosition(position);
        return;
    }
    // Only the position is supplied; the null pointer marks the rotation as not given. SetRotation
    // does the reverse.
    record_->world->TeleportBody(*record_, &position, nullptr);
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    // Normalized before the branch, so the node and the simulation both receive a unit quaternion.
    const glm::quat q = glm::normalize(rotation);
    if (!record_) {
        GetNode()->SetRotation(q);
        return;
    }
    record_->world->TeleportBody(*record_, nullptr, &q);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = record_ ? record_->world->BuiltBody(*record_) : nullptr;
        body && !record_->isKinematic)
        body->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* body = record_ ? record_->world->BuiltBody(*record_) : nullptr;
    if (!body || record_->isKinematic) return;
    // Velocities are cleared first, because a sleeping Bullet body keeps them and would resume its
    // old motion when woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
    // Bullet ignores setActivationState on a body whose deactivation is disabled, so the state is
    // read back before the body is counted as sleeping.
    if (!body->isActive()) ++record_->state->sleepingBodies;
}

// Callers must have checked record_. The flag keeps a record from entering the movers list twice;
// while it stays set, further moves only update the stored targets.
void Rigidbody::QueueMove() {
    if (record_->moveQueued) return;
    record_->moveQueued = true;
    record_->state->movers.push_back(record_);
}

// A body that Bullet merely wants to deactivate still counts as awake, and one without a record or
// a built body is never asleep.
bool Rigidbody::IsSleeping() const {
    return record_ && record_->body && record_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace holdout
