// The legacy clip player: plays one named clip at a time on its node and the node's descendants
// (bounces, pops, fades, show/hide via the active flag).
//
// - Play(name) stops what plays and starts the clip from its beginning; replaying the clip that
//   is playing rewinds it.
// - Only what the clip animates is written. A rotation the clip drives on one axis keeps the other
//   angles the node had when the clip started.
// - A non-looping clip ends on its last frame: that pose stays (hidden, scaled to zero...), the
//   events at its end fire, then IsPlaying is false.
// - The frame a clip starts in shows its first frame and fires the events at time 0; each later
//   frame advances it and fires the events passed, once per loop.
// - With playAutomatically the default clip starts every time the component becomes live.
//   Deactivation stops playback and leaves the pose as it is.
#pragma once

#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipBinding.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class Animation : public Component, public AnimationPlayer {
public:
    static constexpr const char* kTypeName = "Animation";
    static void Describe(Schema<Animation>& s);

    /// Plays the default clip; false when there is none.
    bool Play();
    /// False (logged once) when the player has no clip of that name.
    bool Play(std::string_view name);
    void Stop();
    /// Stops the clip if it is the one playing.
    void Stop(std::string_view name);
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    /// Seconds; 0 when there is no clip of that name.
    float ClipLength(std::string_view name) const;
    /// Seconds into the playing clip (0 when nothing plays).
    float CurrentTime() const { return playing_ ? static_cast<float>(time_) : 0.f; }

    /// The default clip or one of the list, by name; null when there is none.
    AnimationClip* GetClip(std::string_view name) const;
    AnimationClip* DefaultClip() const { return clip_; }
    void SetDefaultClip(AnimationClip* clip) { clip_ = clip; }
    /// Adds a clip to the list (it becomes the default when there is none).
    void AddClip(AnimationClip* clip);
    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    void Evaluate(float deltaTime) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AnimationClip* clip_ = nullptr;
    std::vector<AnimationClip*> clips_;
    bool playAutomatically_ = true;

    bool bound_ = false;
    bool inSystem_ = false;
    anim::RigBinding rig_;
    const anim::BoundClip* playing_ = nullptr;
    double time_ = 0;
    double previousTime_ = 0;
    bool fresh_ = false;
    std::vector<anim::TargetBase> base_;
    std::vector<glm::vec4> values_;
    std::vector<uint8_t> covered_;
    std::vector<const AnimationEvent*> events_;
};

}  // namespace holdout
