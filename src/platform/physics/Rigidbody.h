// A simulated body: the node it sits on (with the solid colliders on it and its descendants) is
// moved by the physics step, or, when kinematic, moves itself and pushes dynamic bodies aside.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace holdout {

template <class T>
class Schema;
namespace physics_detail {
struct BodyRecord;
}

enum class ForceMode {
    Force,           // mass-dependent, spread over the step
    Acceleration,    // mass-independent, spread over the step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

/// Bits of Rigidbody::constraints (world axes). Authored as a number or a list of these names.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// The fields may be changed at any time; the world picks the change up before the next step.
/// Velocity and pose reads are the simulation's own (this step's result, or what was last set).
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Kilograms; clamped to at least 1e-4 for dynamic bodies.
    float mass = 1.f;
    /// Linear damping per second: the velocity loses drag * step of itself each step.
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// A kinematic body ignores forces and gravity; it moves only by MovePosition/MoveRotation
    /// (which push dynamic bodies) or by its node being moved (a teleport).
    bool isKinematic = false;
    /// RigidbodyConstraints bits.
    int constraints = kConstraintsNone;
    /// A body that never sleeps stays simulated at rest (a sleeping body costs nothing until
    /// something touches, moves or pushes it).
    bool neverSleep = false;
    /// A dynamic body falls asleep after resting for 2 s with its speed below sleepThreshold
    /// (m/s) and its turning below sleepAngularThreshold (rad/s).
    float sleepThreshold = 0.05f;
    float sleepAngularThreshold = 0.05f;

    /// Metres per second.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    /// Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to `position` during the next physics step. A kinematic body sweeps there
    /// (gaining the velocity that pushes what it meets); a dynamic one is placed there keeping its
    /// velocity. The node follows after the step. A later call in the same step wins.
    void MovePosition(const glm::vec3& position);
    /// As MovePosition, for the rotation.
    void MoveRotation(const glm::quat& rotation);

    /// The body's pose in the simulation (the node's pose when the body is not in the world).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// Teleports the body and its node at once; velocity is kept.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;
    /// True while the body is in the physics world (enabled on an active node).
    bool InWorld() const { return record_ != nullptr; }

    static void Describe(Schema<Rigidbody>& s);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void QueueMove();
    physics_detail::BodyRecord* record_ = nullptr;
    // Set before the body exists in the world; handed over when it is built.
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
};

}  // namespace holdout
