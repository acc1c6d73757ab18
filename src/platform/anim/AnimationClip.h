// A keyframed clip for a rig of simple shapes: curves on the animated node and its descendants
// (addressed by path), plus events that call a named method of the animated node's components.
// Authored in assets/data/anim/clips/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"

namespace holdout {

/// What one curve drives. Rotations are authored as local Euler angles in degrees and blended as
/// rotations; "active" is a step (on while the curve is at 0.5 or more).
enum class AnimatedProperty : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
    /// A float of a component on the node, registered with AnimatedFloats ("Type.field").
    ComponentFloat,
};

/// Reads an authored property name: "localPosition.x|y|z", "localEulerAngles.x|y|z",
/// "localScale.x|y|z", "active", or "ComponentType.field". False when the name fits none.
bool ParseAnimatedProperty(std::string_view name, AnimatedProperty& kind, std::string& componentType,
                           std::string& field);

struct ClipCurve {
    /// Node path below the animated node ("body/ArmR"); empty: the animated node itself.
    std::string path;
    std::string property;
    AnimatedProperty kind = AnimatedProperty::PositionX;
    std::string componentType;
    std::string field;
    AnimationCurve curve;

    static void Describe(Schema<ClipCurve>& s);
};

/// A call at a point of the clip. The receiving method's signature picks which parameter it gets.
struct AnimationEvent {
    /// Seconds from the clip's start.
    float time = 0.f;
    std::string functionName;
    float floatParameter = 0.f;
    int intParameter = 0;
    std::string stringParameter;
    /// Any data asset (a game event, an audio clip...); null when not authored.
    Asset* objectParameter = nullptr;

    static void Describe(Schema<AnimationEvent>& s);
};

class AnimationClip : public Asset {
public:
    static void Describe(Schema<AnimationClip>& s);

    /// The authored name, else the last segment of the asset key ("anim/clips/Spawn" -> "Spawn").
    const std::string& Name() const;
    void SetName(std::string name) { name_ = std::move(name); }
    /// Seconds. When not authored: the time of the last key or event.
    float Length() const { return length_ >= 0.f ? length_ : derivedLength_; }
    void SetLength(float seconds) { length_ = seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    const std::vector<ClipCurve>& Curves() const { return curves_; }
    /// Sorted by time.
    const std::vector<AnimationEvent>& Events() const { return events_; }

    /// Building clips in code: false (and nothing added) for an unknown property name.
    bool AddCurve(std::string path, std::string_view property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);

    void OnLoaded() override;

private:
    void Finish();

    std::string name_;
    float length_ = -1.f;
    float derivedLength_ = 0.f;
    bool loop_ = false;
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
    mutable std::string keyName_;
};

}  // namespace holdout
