// Binds clips to the nodes of one rig and samples them: the shared core of the Animator and the
// legacy Animation player. Values travel as vec4: positions and scales in xyz, rotations as a
// quaternion (x, y, z, w), the active flag and component floats in x.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatedFloats.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

namespace holdout::anim {

enum class TargetKind : uint8_t { Position, Rotation, Scale, Active, Float };

/// The value a target takes where a clip leaves a channel alone; rotations keep their Euler form
/// so that a clip driving only one angle keeps the others.
struct TargetBase {
    glm::vec4 value{0.f};
    glm::vec3 euler{0.f};
};

struct RigTarget {
    Ref<Node> node;
    TargetKind kind = TargetKind::Position;
    Ref<Component> component;
    const AnimatedFloats::Accessor* accessor = nullptr;
    /// The pose the rig had when it was bound.
    TargetBase rest;
};

struct BoundCurve {
    int target;
    int channel;
    TargetKind kind;
    const AnimationCurve* curve;
    /// Where the curve's key search starts next time (see AnimationCurve::Evaluate).
    mutable int span = 0;
};

struct BoundClip {
    const AnimationClip* clip = nullptr;
    /// Grouped by target.
    std::vector<BoundCurve> curves;
    /// Every target the clip drives, once each.
    std::vector<int> targets;
    /// The animated node's own position and Euler curves when they are kept apart as root motion.
    const AnimationCurve* rootPosition[3] = {nullptr, nullptr, nullptr};
    const AnimationCurve* rootEuler[3] = {nullptr, nullptr, nullptr};
    bool hasRootMotion = false;
};

class RigBinding {
public:
    /// Forgets every binding. With separateRoot the animated node's own position and rotation
    /// curves become root motion instead of targets.
    void Reset(Node* root, bool separateRoot);
    Node* Root() const { return root_.Get(); }

    /// Binds `clip` the first time and returns the same record afterwards. Curves whose node or
    /// component is missing are skipped (logged once).
    const BoundClip* Bind(const AnimationClip* clip);

    const std::vector<RigTarget>& Targets() const { return targets_; }
    size_t TargetCount() const { return targets_.size(); }

    /// Writes the clip's values at `time` (seconds, already wrapped or clamped) into `out` and
    /// sets `covered` for each target it drives; `base` (indexed by target) fills the channels the
    /// clip does not drive.
    void Sample(const BoundClip& clip, float time, const TargetBase* base, glm::vec4* out,
                uint8_t* covered) const;
    static void SampleRoot(const BoundClip& clip, float time, glm::vec3& position, glm::vec3& euler);

    /// The target's value on its node now.
    TargetBase Read(int target) const;
    /// Sets the node's value, leaving it untouched when it already has it.
    void Write(int target, const glm::vec4& value) const;
    /// Writes every target's value (indexed by target): transforms first, activation last, as
    /// switching a node off runs its components' disable steps, which may reach back in.
    void WritePose(const glm::vec4* values) const;

private:
    int Target(Node* node, TargetKind kind, Component* component, const AnimatedFloats::Accessor* accessor);
    /// The rotation of a target's Euler angles, worked out again only when they changed.
    glm::vec4 RotationOf(int target, const glm::vec3& euler) const;

    /// The last Euler angles a rotation target was sampled at, the sine and cosine of each half
    /// angle, and their rotation.
    struct LastRotation {
        uint32_t euler[3] = {0, 0, 0};  // the angles' bits
        glm::vec3 sine{0.f}, cosine{1.f};
        glm::vec4 value{0.f};
        bool known = false;
    };

    Ref<Node> root_;
    bool separateRoot_ = false;
    std::vector<RigTarget> targets_;
    mutable std::vector<LastRotation> lastRotations_;
    std::vector<std::unique_ptr<BoundClip>> clips_;
};

/// The rotation (x, y, z, w) of Euler angles in degrees, as math::Euler gives it, from the sine
/// and cosine of each half angle.
glm::vec4 RotationFromHalfAngles(const glm::vec3& sine, const glm::vec3& cosine);

glm::vec4 SlerpValue(const glm::vec4& a, const glm::vec4& b, float t);

/// Blends two values of a kind (rotations the short way round); t is not clamped by callers.
inline glm::vec4 BlendValue(TargetKind kind, const glm::vec4& a, const glm::vec4& b, float t) {
    if (t <= 0.f) return a;
    if (t >= 1.f) return b;
    if (kind == TargetKind::Rotation) return SlerpValue(a, b, t);
    return a + (b - a) * t;
}

/// Logs a warning the first time `key` is seen.
void WarnOnce(const std::string& key, const std::string& message);

/// Collects the events of a clip whose place lies in (from, to] seconds of unwrapped play time,
/// or exactly at `from` when `includeFrom` (the evaluation that starts a clip). Looping clips
/// repeat their events every length; nothing fires while playing backwards.
void CollectEvents(const AnimationClip& clip, bool loop, double length, double from, double to,
                   bool includeFrom, std::vector<const AnimationEvent*>& out);

/// Seconds within the clip for unwrapped play time: wrapped when looping, else clamped.
float LocalTime(double time, double length, bool loop);

}  // namespace holdout::anim
