/*
 * Plays one clip at a time on a node's rig. Play binds the clip, records the base pose and
 * rewinds; each Evaluate then advances the clock, samples every value, writes the values and
 * dispatches the passed events. Writes and handlers may call back into this component, so the
 * playback state is settled before either runs.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/scene/Node.h"

namespace holdout {

using anim::TargetKind;

void Animation::Describe(Schema<Animation>& s) {
    s.Field("clip", &Animation::clip_)
        .Field("clips", &Animation::clips_)
        .Field("playAutomatically", &Animation::playAutomatically_);
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    // The default clip is tried first, so it wins over a list entry of the same name.
    if (clip_ && clip_->Name() == name) return clip_;
    for (AnimationClip* c : clips_)
        if (c && c->Name() == name) return c;
    return nullptr;
}

void Animation::AddClip(AnimationClip* clip) {
    if (!clip) return;
    if (!clip_) clip_ = clip;
    for (AnimationClip* c : clips_)
        if (c == clip) return;
    clips_.push_back(clip);
}

bool Animation::Play() {
    return clip_ ? Play(clip_->Name()) : false;
}

bool Animation::Play(std::string_view name) {
    AnimationClip* clip = GetClip(name);
    if (!clip) {
        anim::WarnOnce("Animation|" + GetNode()->Name() + "|" + std::string(name),
                       "animation on '" + GetNode()->Name() + "' has no clip '" + std::string(name) + "'");
        return false;
    }
    // The rig is reset on the first Play only; later clips bind into the same one.
    if (!bound_) {
        rig_.Reset(GetNode(), false);
        bound_ = true;
    }
    playing_ = rig_.Bind(clip);
    const size_t n = rig_.TargetCount();
    // These arrays are indexed by rig target, so they take the rig's full count after Bind, not
    // the number of targets in this clip.
    base_.resize(n);
    values_.resize(n);
    covered_.resize(n);
    // Channels the clip leaves alone keep what the node has now.
    for (int t : playing_->targets) base_[t] = rig_.Read(t);
    time_ = previousTime_ = 0;
    // Makes the next Evaluate show time 0 whatever its deltaTime: with steps of 0.1 the clip is
    // sampled at 0, then 0.1.
    fresh_ = true;
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) playing_ = nullptr;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && playing_->clip->Name() == name;
}

float Animation::ClipLength(std::string_view name) const {
    AnimationClip* c = GetClip(name);
    return c ? c->Length() : 0.f;
}

void Animation::Evaluate(float deltaTime) {
    if (!playing_) return;
    const anim::BoundClip& bc = *playing_;
    const AnimationClip& clip = *bc.clip;
    const double length = clip.Length();
    previousTime_ = time_;
    const bool starts = fresh_;
    if (!fresh_) time_ += deltaTime;
    fresh_ = false;
    bool ended = false;
    // A 0.5 s clip at 0.45 stepped by 0.1 is held at 0.5, so its last pose is sampled exactly. A
    // clip of length 0 ends on its first Evaluate. A looping clip's time_ simply keeps growing.
    if (!clip.Loop() && time_ >= length) {
        time_ = length;
        ended = true;
    }

    std::fill(covered_.begin(), covered_.end(), 0);
    rig_.Sample(bc, anim::LocalTime(time_, length, clip.Loop()), base_.data(), values_.data(),
                covered_.data());
    events_.clear();
    anim::CollectEvents(clip, clip.Loop(), length, previousTime_, time_, starts, events_);
    // Cleared before the writes and events, so handlers already see the clip as stopped, and a
    // Play they call is not wiped out afterwards.
    if (ended) playing_ = nullptr;

    // Activation last: switching a node off runs disable steps that may reach back in here.
    const auto& targets = rig_.Targets();
    for (int t : bc.targets)
        if (targets[t].kind != TargetKind::Active) rig_.Write(t, values_[t]);
    for (int t : bc.targets)
        if (targets[t].kind == TargetKind::Active) rig_.Write(t, values_[t]);

    if (events_.empty()) return;
    // The events move to a local list because a handler may lead to another Evaluate, which clears
    // and refills events_ during this loop.
    std::vector<const AnimationEvent*> firing;
    firing.swap(events_);
    for (const AnimationEvent* e : firing) AnimationEvents::Dispatch(*GetNode(), *e);
    firing.clear();
    // Hands the allocated buffer back for the next frame, unless a nested call left events in the
    // member.
    if (events_.empty()) events_.swap(firing);
}

void Animation::OnEnable() {
    AnimationSystem::Add(this);
    inSystem_ = true;
    if (playAutomatically_ && clip_) Play();
}

void Animation::OnDisable() {
    // The flag pairs each Add with one Remove, whether OnDisable or OnDestroy comes first.
    if (inSystem_) AnimationSystem::Remove(this);
    inSystem_ = false;
    playing_ = nullptr;
}

void Animation::OnDestroy() {
    if (inSystem_) AnimationSystem::Remove(this);
    inSystem_ = false;
}

}  // namespace holdout
