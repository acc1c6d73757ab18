// Plays an AnimatorController on a rig: layers of states with cross-fades, float and bool
// parameters, root motion and animation events.
//
// Behaviour the game relies on:
// - A Play or CrossFade takes effect at the call: IsInState and the normalised time report the
//   new state at once. The frame a state starts in shows it at its start (or offset) and fires
//   events that sit exactly there; later frames advance it and fire events in (previous, now].
// - Normalised time is play time / clip length and is not wrapped: on a looping state 2.25 means
//   a quarter into the third loop. Passing such a value back as an offset keeps the phase: the
//   fractional part places a looping state, a non-looping state clamps to its end.
// - Cross-fading to the state that is already current restarts it at the offset and fades in
//   from the pose shown at the call (transition 0: a jump). A cross-fade interrupting another
//   fades from the pose shown at the call as well.
// - Transitions are fractions of the target state's length at speed 1; they run on the
//   animator's clock, so a state held by a speed parameter of 0 still finishes fading in.
// - Layer 0 always has weight 1. A higher layer overrides what lies below with its weight, only
//   for what its playing states animate (and inside its mask); weights change instantly.
// - Every node property a controller's clip animates is written every frame: where no playing
//   state drives it, it returns to the pose the rig had when the animator first ran.
// - Root motion: the animated node's own position and rotation curves never move it directly.
//   With applyRootMotion on, their change this frame (blended like the pose) is turned into the
//   node's facing and either handed to an AnimatorMoveHandler on the node or applied to the node.
// - Events fire once per pass over their time (per loop, across wraps, several in one long
//   frame) from each playing clip of a layer whose weight is above 0, after the pose is written.
//   They call the named method on every component of the animated node (see AnimationEvents).
// - Disabling the animator (or deactivating its node) returns every layer to its default state;
//   parameters keep their values. Unknown states, layers and parameters are ignored (logged once).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipBinding.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class Animator;

/// A component on the animated node that takes root motion itself (a physics body's owner sets
/// the body's velocity from it). Read the delta from the animator.
class AnimatorMoveHandler {
public:
    virtual ~AnimatorMoveHandler() = default;
    virtual void OnAnimatorMove(Animator& animator) = 0;
};

class Animator : public Component, public AnimationPlayer {
public:
    static constexpr const char* kTypeName = "Animator";
    static void Describe(Schema<Animator>& s);

    AnimatorController* Controller() const { return controller_; }
    /// Switches controller: layers restart in their default states, parameters take their defaults.
    void SetController(AnimatorController* controller);

    bool ApplyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool on) { applyRootMotion_ = on; }
    /// Multiplies every state's playback and every transition.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // ---- parameters (unknown names: ignored, or read as 0 / false) ----
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- states ----
    /// Switches `layer` (-1: the first layer that has the state) to the state at once.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
    /// Fades `layer` (-1: the first that has the state) into the state over normalizedTransition
    /// of the state's length, starting it at normalizedTimeOffset.
    void CrossFade(std::string_view state, float normalizedTransition, int layer = -1,
                   float normalizedTimeOffset = 0.f);

    int LayerCount() const;
    /// -1 if there is no such layer.
    int GetLayerIndex(std::string_view name) const;
    void SetLayerWeight(int layer, float weight);
    /// 1 for layer 0; 0 for a layer that does not exist.
    float GetLayerWeight(int layer) const;

    /// Unwrapped normalised time of the layer's current state (see the header comment); 0 when
    /// the layer does not exist.
    float GetCurrentStateNormalizedTime(int layer) const;
    bool IsInState(int layer, std::string_view state) const;
    /// Empty when the layer does not exist or has no states.
    const std::string& CurrentStateName(int layer) const;
    bool IsInTransition(int layer) const;

    /// World-space movement and turn the root curves produced in the last evaluation (zero while
    /// root motion is off).
    const glm::vec3& RootMotionDelta() const { return rootDeltaPosition_; }
    const glm::quat& RootMotionDeltaRotation() const { return rootDeltaRotation_; }
    /// Moves the node by the last root motion (for AnimatorMoveHandlers that want the default).
    void ApplyBuiltinRootMotion();

    /// Advances and writes the pose; the animation phase calls it once per frame.
    void Evaluate(float deltaTime) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playback {
        int state = -1;
        double time = 0;  // seconds of play, unwrapped
        double previousTime = 0;
        bool fresh = true;  // not evaluated since it started
    };
    struct Layer {
        Playback current;
        Playback from;  // state -1 with fading: the snapshot pose
        bool fading = false;
        bool fadeFresh = false;
        float fadeDuration = 0.f;
        float fadeElapsed = 0.f;
        float weight = 1.f;
        // The layer's own output of its last evaluation, and a frozen copy to fade from.
        std::vector<glm::vec4> lastOut, snapshot;
        std::vector<uint8_t> lastCovered, snapshotCovered;
        std::vector<uint8_t> mask;  // per target: may this layer drive it
        // Set while lastOut is not worked out: the layer weighed nothing at its last evaluation,
        // which sampled nothing; lastPlayback is where it stood then.
        bool lastPending = false;
        Playback lastPlayback;
    };

    bool EnsureController();
    void EnsureBound();
    void ResetLayers();
    int ResolveLayer(std::string_view state, int layer, int& stateIndex, const char* what);
    void Start(Layer& l, int state, float normalizedTime);
    float StateSpeed(int layer, int state) const;
    void Advance(Playback& p, int layer, float dt);
    void SampleState(int layer, const Playback& p, std::vector<glm::vec4>& out,
                     std::vector<uint8_t>& covered);
    /// Works out the layer's own output of its last evaluation if it was put off.
    void SettleLastOut(Layer& l);
    glm::vec3 RootDelta(int layer, const Playback& p, glm::vec3& eulerDelta) const;
    void Warn(std::string_view what, std::string_view name) const;

    AnimatorController* controller_ = nullptr;
    bool applyRootMotion_ = false;
    float speed_ = 1.f;

    AnimatorController* builtFor_ = nullptr;
    bool inSystem_ = false;
    std::vector<float> parameters_;
    std::vector<std::vector<int>> speedParameter_;  // [layer][state] -> parameter or -1
    std::vector<Layer> layers_;

    bool bound_ = false;
    anim::RigBinding rig_;
    std::vector<std::vector<const anim::BoundClip*>> clips_;  // [layer][state]
    std::vector<anim::TargetBase> rest_;
    std::vector<glm::vec4> pose_, sampleA_, sampleB_;
    std::vector<uint8_t> coveredA_, coveredB_;
    std::vector<const AnimationEvent*> events_;

    glm::vec3 rootDeltaPosition_{0.f};
    glm::quat rootDeltaRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace holdout
