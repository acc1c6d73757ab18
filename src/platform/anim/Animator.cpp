/*
 * Plays an AnimatorController's states on a node and its descendants, blending the layers in
 * order. Per-controller data (parameters, playbacks, weights) is rebuilt when the controller
 * pointer changes; clips are bound to nodes later, by the first evaluation or cross-fade that
 * needs them. Play and CrossFade only change a layer's playback. Evaluate, run by AnimationSystem
 * once per frame while the component is enabled, moves time on, mixes the layers into pose_,
 * writes it, applies root motion and fires the events last.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationEvents.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"

namespace holdout {

using anim::BlendValue;
using anim::TargetKind;

namespace {
// CurrentStateName returns a reference, so its "no state" answer needs a string that outlives the
// call.
const std::string kNoName;
}

void Animator::Describe(Schema<Animator>& s) {
    // Authored data writes controller_ directly and bypasses SetController, which is why the other
    // methods call EnsureController before they touch the layers or parameters.
    s.Field("controller", &Animator::controller_)
        .Field("applyRootMotion", &Animator::applyRootMotion_)
        .Field("speed", &Animator::speed_);
}

void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    EnsureController();
}

void Animator::Warn(std::string_view what, std::string_view name) const {
    std::string owner = controller_ ? controller_->AssetKey() : std::string("(no controller)");
    // The key joins controller, kind and name, so animators sharing a controller also share one
    // warning for the same missing name.
    std::string key = owner + "|" + std::string(what) + "|" + std::string(name);
    anim::WarnOnce(key, "animator on '" + GetNode()->Name() + "' (" + owner + "): no " + std::string(what) +
                            " '" + std::string(name) + "'");
}

// ---- controller and rig ----------------------------------------------------------------------

bool Animator::EnsureController() {
    // builtFor_ is the controller the arrays below were sized for. While it matches, nothing is
    // rebuilt, so parameter values, playbacks and fades survive; a different controller discards
    // them all.
    if (builtFor_ == controller_) return controller_ != nullptr;
    builtFor_ = controller_;
    // The bound clips and per-target buffers belong to the old controller, so the next EnsureBound
    // has to build them again.
    bound_ = false;
    parameters_.clear();
    speedParameter_.clear();
    layers_.clear();
    if (!controller_) return false;
    for (const auto& p : controller_->parameters) parameters_.push_back(p.defaultValue);
    layers_.resize(controller_->layers.size());
    for (const auto& layer : controller_->layers) {
        auto& row = speedParameter_.emplace_back();
        // A negative index means the state has no speed parameter, or names one the controller
        // lacks; StateSpeed then uses the plain speed.
        for (const auto& st : layer.states)
            row.push_back(st.speedParameter.empty() ? -1 : controller_->FindParameter(st.speedParameter));
    }
    ResetLayers();
    return true;
}

void Animator::ResetLayers() {
    // layers_ may still be sized for another controller here, and indexing the new one's layers
    // with it could run out of range.
    if (!controller_ || builtFor_ != controller_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        l.current = Playback{};
        l.current.state = controller_->layers[i].DefaultStateIndex();
        l.from = Playback{};
        l.fading = false;
        // Weights set at run time are lost here, while parameters keep their values. The base
        // layer does not use its authored weight.
        l.weight = i == 0 ? 1.f : controller_->layers[i].defaultWeight;
        // Without this, a later cross-fade could start from a pose shown before the reset.
        std::fill(l.lastCovered.begin(), l.lastCovered.end(), 0);
        l.lastPending = false;
    }
}

void Animator::EnsureBound() {
    if (bound_ || !controller_) return;
    bound_ = true;
    rig_.Reset(GetNode(), true);
    clips_.clear();
    for (const auto& layer : controller_->layers) {
        auto& row = clips_.emplace_back();
        for (const auto& st : layer.states) row.push_back(rig_.Bind(st.clip));
    }
    const size_t n = rig_.TargetCount();
    rest_.resize(n);
    // The rest values are copied once per binding and are the starting pose of every evaluation.
    for (size_t t = 0; t < n; ++t) rest_[t] = rig_.Targets()[t].rest;
    pose_.assign(n, glm::vec4(0.f));
    sampleA_.assign(n, glm::vec4(0.f));
    sampleB_.assign(n, glm::vec4(0.f));
    coveredA_.assign(n, 0);
    coveredB_.assign(n, 0);
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        l.lastOut.assign(n, glm::vec4(0.f));
        l.snapshot.assign(n, glm::vec4(0.f));
        l.lastCovered.assign(n, 0);
        l.snapshotCovered.assign(n, 0);
        // A layer without mask paths keeps this 1 for every target. If paths are given but none is
        // found, roots stays empty and the layer drives nothing.
        l.mask.assign(n, 1);
        const auto& paths = controller_->layers[i].mask;
        if (paths.empty()) continue;
        std::vector<Node*> roots;
        for (const auto& p : paths) {
            Node* m = p.empty() ? GetNode() : GetNode()->Find(p);
            if (m)
                roots.push_back(m);
            else
                Warn("mask node", p);
        }
        for (size_t t = 0; t < n; ++t) {
            Node* node = rig_.Targets()[t].node.Get();
            bool inside = false;
            // A target belongs to the layer when its node is one of the mask nodes or a child of
            // one. An empty path stands for the animated node itself.
            for (Node* m : roots) inside = inside || node == m || (node && node->IsChildOf(m));
            l.mask[t] = inside ? 1 : 0;
        }
    }
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::SetFloat(std::string_view name, float value) {
    if (!EnsureController()) return;
    int i = controller_->FindParameter(name);
    if (i < 0) return Warn("parameter", name);
    parameters_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    // Reading may come before the first evaluation. Building the parameters here makes the getter
    // return the authored default instead of indexing an empty array.
    if (!const_cast<Animator*>(this)->EnsureController()) return 0.f;
    int i = controller_->FindParameter(name);
    if (i < 0) {
        Warn("parameter", name);
        return 0.f;
    }
    return parameters_[i];
}

void Animator::SetBool(std::string_view name, bool value) {
    // Bools share the float array as 1 and 0, so GetBool is also true for any other nonzero value
    // written with SetFloat.
    SetFloat(name, value ? 1.f : 0.f);
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.f;
}

bool Animator::HasParameter(std::string_view name) const {
    // Asks the controller directly, so a missing name gives false without a warning.
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- states ----------------------------------------------------------------------------------

int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex, const char* what) {
    stateIndex = -1;
    if (!EnsureController()) return -1;
    const auto& layers = controller_->layers;
    if (layer >= static_cast<int>(layers.size())) {
        Warn("layer", std::to_string(layer));
        return -1;
    }
    if (layer >= 0) {
        stateIndex = layers[layer].FindState(state);
    } else {
        // A negative layer means "wherever the state is": the first layer that has a state of this
        // name wins, and its index is returned.
        for (size_t i = 0; i < layers.size() && stateIndex < 0; ++i)
            if ((stateIndex = layers[i].FindState(state)) >= 0) layer = static_cast<int>(i);
    }
    if (stateIndex < 0) {
        Warn(what, state);
        return -1;
    }
    return layer;
}

void Animator::Start(Layer& l, int state, float normalizedTime) {
    l.current = Playback{};
    l.current.state = state;
    // The index comes from the address, so l must be an element of layers_ and not a copy.
    int li = static_cast<int>(&l - layers_.data());
    // A fraction of the state's length becomes seconds: 0.5 in a 2 s state starts at 1 s. Negative
    // fractions start at 0, while values above 1 are kept.
    l.current.time =
        std::max(0.f, normalizedTime) * static_cast<double>(controller_->layers[li].states[state].Length());
    // With both times equal, the stretch skipped by the offset does not count as passed, so its
    // events and root motion are left out.
    l.current.previousTime = l.current.time;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int s;
    int li = ResolveLayer(state, layer, s, "state");
    if (li < 0) return;
    Layer& l = layers_[li];
    // Ending the fade and clearing its source cuts the old state off at once, both its pose and
    // its events.
    l.fading = false;
    l.from = Playback{};
    Start(l, s, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedTransition, int layer,
                         float normalizedTimeOffset) {
    int s;
    int li = ResolveLayer(state, layer, s, "state");
    if (li < 0) return;
    Layer& l = layers_[li];
    // The transition is a fraction of the target state's length, not of the state being left: 0.25
    // into a 2 s state fades for 0.5 s.
    float duration = normalizedTransition * controller_->layers[li].states[s].Length();
    // Evaluate divides by fadeDuration, so a fade without length has to become a plain Play.
    if (duration <= 0.f) {
        Play(state, li, normalizedTimeOffset);
        return;
    }
    if (l.fading || l.current.state == s || l.current.state < 0) {
        // Fade from what the layer showed last: the state itself is about to restart, or two
        // states are already mixed.
        EnsureBound();
        // The layer may have gone unsampled while it weighed nothing, so lastOut is brought up to
        // date before it is copied.
        SettleLastOut(l);
        l.snapshot = l.lastOut;
        l.snapshotCovered = l.lastCovered;
        // A source without a state tells Evaluate to blend from the frozen snapshot.
        l.from = Playback{};
    } else {
        // Here the old state is copied with its time and goes on playing underneath until the fade
        // ends.
        l.from = l.current;
    }
    l.fading = true;
    l.fadeFresh = true;
    l.fadeElapsed = 0.f;
    l.fadeDuration = duration;
    Start(l, s, normalizedTimeOffset);
}

int Animator::LayerCount() const {
    const_cast<Animator*>(this)->EnsureController();
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ ? controller_->FindLayer(name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureController()) return;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return Warn("layer", std::to_string(layer));
    // Stored as given and clamped to 0..1 in Evaluate. For layer 0 the value has no effect, as the
    // base layer counts as 1.
    layers_[layer].weight = weight;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.f;
    return layer == 0 ? 1.f : layers_[layer].weight;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.f;
    const Playback& p = layers_[layer].current;
    if (p.state < 0) return 0.f;
    // Not wrapped or capped: halfway through its third loop a state gives 2.5, and a non-looping
    // state goes on past 1 after its end.
    return static_cast<float>(p.time / controller_->layers[layer].states[p.state].Length());
}

bool Animator::IsInState(int layer, std::string_view state) const {
    return CurrentStateName(layer) == state;
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return kNoName;
    // Start has already made the target current when a cross-fade begins, so the state being left
    // is not reported.
    int s = layers_[layer].current.state;
    return s < 0 ? kNoName : controller_->layers[layer].states[s].name;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].fading;
}

// ---- evaluation ------------------------------------------------------------------------------

float Animator::StateSpeed(int layer, int state) const {
    float v = controller_->layers[layer].states[state].speed;
    int p = speedParameter_[layer][state];
    // The parameter multiplies the authored speed: 0 freezes the state and a negative product
    // plays it backwards.
    return p >= 0 ? v * parameters_[p] : v;
}

// The evaluation a state starts in shows its start; from then on each frame moves it on.
void Animator::Advance(Playback& p, int layer, float dt) {
    p.previousTime = p.time;
    if (p.fresh) return;
    p.time += static_cast<double>(dt) * speed_ * StateSpeed(layer, p.state);
    // Only backward play is stopped, at the start. Time past the end keeps growing and is mapped
    // into the clip when it is sampled.
    if (p.time < 0 && !controller_->layers[layer].states[p.state].Loops()) p.time = 0;
}

void Animator::SampleState(int layer, const Playback& p, std::vector<glm::vec4>& out,
                           std::vector<uint8_t>& covered) {
    // Clearing first means a state without a clip covers nothing. Entries of out that are not
    // covered may hold old values, so callers must check the flag.
    std::fill(covered.begin(), covered.end(), 0);
    const anim::BoundClip* bc = clips_[layer][p.state];
    if (!bc) return;
    const AnimatorState& st = controller_->layers[layer].states[p.state];
    float t = anim::LocalTime(p.time, bc->clip->Length(), st.Loops());
    rig_.Sample(*bc, t, rest_.data(), out.data(), covered.data());
}

void Animator::SettleLastOut(Layer& l) {
    if (!l.lastPending) return;
    l.lastPending = false;
    // What the evaluation would have kept: with no fade, the state's own sample where it drives.
    SampleState(static_cast<int>(&l - layers_.data()), l.lastPlayback, sampleB_, coveredB_);
    for (size_t t = 0; t < l.lastOut.size(); ++t) {
        const bool kept = coveredB_[t] && l.mask[t];
        if (kept) l.lastOut[t] = sampleB_[t];
        l.lastCovered[t] = kept ? 1 : 0;
    }
}

glm::vec3 Animator::RootDelta(int layer, const Playback& p, glm::vec3& eulerDelta) const {
    eulerDelta = glm::vec3(0.f);
    const anim::BoundClip* bc = clips_[layer][p.state];
    if (!bc || !bc->hasRootMotion) return glm::vec3(0.f);
    const bool loop = controller_->layers[layer].states[p.state].Loops();
    const double len = bc->clip->Length();
    auto at = [&](double t, glm::vec3& pos, glm::vec3& euler) {
        anim::RigBinding::SampleRoot(*bc, static_cast<float>(t), pos, euler);
    };
    glm::vec3 p0, e0, p1, e1;
    // Once a non-looping clip has ended, both times map to its last frame, so the delta is zero
    // and the node stops moving.
    if (!loop || len <= 0) {
        at(anim::LocalTime(p.previousTime, len, false), p0, e0);
        at(anim::LocalTime(p.time, len, false), p1, e1);
        eulerDelta = e1 - e0;
        return p1 - p0;
    }
    // Across a wrap: the rest of the old loop, any whole loops, then the start of the new one.
    double kPrev = std::floor(p.previousTime / len), kNow = std::floor(p.time / len);
    at(anim::LocalTime(p.previousTime, len, true), p0, e0);
    at(anim::LocalTime(p.time, len, true), p1, e1);
    if (kPrev == kNow) {
        eulerDelta = e1 - e0;
        return p1 - p0;
    }
    glm::vec3 ps, es, pe, ee;
    at(0.0, ps, es);
    at(len, pe, ee);
    // Loops passed in full between the two ends. With a 2 s clip going from 1.5 s to 4.5 s, kPrev
    // is 0 and kNow is 2, so whole is 1: 0.5 s, one full loop, then 0.5 s.
    float whole = static_cast<float>(std::abs(kNow - kPrev) - 1);
    if (kNow > kPrev) {
        eulerDelta = (ee - e0) + whole * (ee - es) + (e1 - es);
        return (pe - p0) + whole * (pe - ps) + (p1 - ps);
    }
    // Backwards the ends swap: from 2.5 s to 1.5 s in a 2 s clip, the motion runs back to the
    // clip's start, then from its end to the new time.
    eulerDelta = (es - e0) + whole * (es - ee) + (e1 - ee);
    return (ps - p0) + whole * (ps - pe) + (p1 - pe);
}

void Animator::Evaluate(float deltaTime) {
    if (!EnsureController()) return;
    EnsureBound();
    Node* node = GetNode();
    const size_t n = rest_.size();
    const auto& targets = rig_.Targets();
    // Starting from rest each frame keeps last frame's blend from leaking into targets that no
    // layer drives now.
    for (size_t t = 0; t < n; ++t) pose_[t] = rest_[t].value;
    glm::vec3 rootMove(0.f), rootTurn(0.f);
    events_.clear();

    for (size_t li = 0; li < layers_.size(); ++li) {
        Layer& l = layers_[li];
        if (l.current.state < 0) continue;
        const int layer = static_cast<int>(li);
        const float w = li == 0 ? 1.f : math::Clamp01(l.weight);

        // Read before the flag is cleared below, because the event collection at the end of the
        // loop still needs it.
        const bool startsNow = l.current.fresh;
        Advance(l.current, layer, deltaTime);
        l.current.fresh = false;
        float f = 1.f;
        bool liveFrom = false, fromStartsNow = false;
        if (l.fading) {
            if (l.fadeFresh)
                l.fadeFresh = false;
            else
                l.fadeElapsed += deltaTime * speed_;
            // The first evaluation adds no time, so a 0.5 s fade at speed 1 with 0.1 s frames
            // gives 0, 0.2, 0.4 and so on, reaching 1 on the sixth.
            f = math::Clamp01(l.fadeElapsed / l.fadeDuration);
            if (l.from.state >= 0) {
                fromStartsNow = l.from.fresh;
                Advance(l.from, layer, deltaTime);
                l.from.fresh = false;
                liveFrom = true;
            }
            // The source is dropped before sampling, so this frame shows the target alone and the
            // old state's events are no longer collected.
            if (f >= 1.f) {
                l.fading = false;
                l.from = Playback{};
                liveFrom = false;
            }
        }

        // A layer that weighs nothing leaves the pose below as it is and fires nothing: unless
        // it fades or moves the root, its sample is put off until a cross-fade needs it.
        if (w <= 0.f && !l.fading && !applyRootMotion_) {
            l.lastPending = true;
            // A Play may replace the current state before a cross-fade asks for the pose, so the
            // playback of this frame is kept separately.
            l.lastPlayback = l.current;
            continue;
        }
        l.lastPending = false;

        SampleState(layer, l.current, sampleB_, coveredB_);
        const glm::vec4* fromValues = nullptr;
        const uint8_t* fromCovered = nullptr;
        if (liveFrom) {
            SampleState(layer, l.from, sampleA_, coveredA_);
            fromValues = sampleA_.data();
            fromCovered = coveredA_.data();
        } else if (l.fading) {
            fromValues = l.snapshot.data();
            fromCovered = l.snapshotCovered.data();
        }
        for (size_t t = 0; t < n; ++t) {
            const bool cb = coveredB_[t] != 0, ca = fromCovered && fromCovered[t];
            if ((!ca && !cb) || !l.mask[t]) {
                l.lastCovered[t] = 0;
                continue;
            }
            const TargetKind kind = targets[t].kind;
            const glm::vec4 below = pose_[t];
            // Where only one side of a fade drives a target, the pose from the layers below stands
            // in for the other, so the target eases in or out instead of jumping.
            glm::vec4 v = cb ? sampleB_[t] : below;
            if (fromValues) v = BlendValue(kind, ca ? fromValues[t] : below, v, f);
            // Kept before the layer weight is applied. A snapshot made from it gets weighted when
            // it is blended later, and would otherwise be weighted twice.
            l.lastOut[t] = v;
            l.lastCovered[t] = 1;
            pose_[t] = BlendValue(kind, below, v, w);
        }

        if (applyRootMotion_) {
            glm::vec3 turnB, turnA(0.f);
            glm::vec3 moveB = RootDelta(layer, l.current, turnB), moveA(0.f);
            const anim::BoundClip* cb = clips_[li][l.current.state];
            bool has = cb && cb->hasRootMotion;
            if (liveFrom) {
                moveA = RootDelta(layer, l.from, turnA);
                const anim::BoundClip* ca = clips_[li][l.from.state];
                has = has || (ca && ca->hasRootMotion);
            }
            // A layer whose clips carry no root motion must not pull the movement from the layers
            // below towards zero.
            if (has) {
                // A snapshot has no motion of its own, so moveA stays zero and the movement grows
                // with f.
                glm::vec3 move = fromValues ? moveA + (moveB - moveA) * f : moveB;
                glm::vec3 turn = fromValues ? turnA + (turnB - turnA) * f : turnB;
                // Each layer replaces its share of what lies below: a base move of 1 and a layer
                // move of 3 at weight 0.5 give 2.
                rootMove += (move - rootMove) * w;
                rootTurn += (turn - rootTurn) * w;
            }
        }

        if (w > 0.f) {
            auto collect = [&](const Playback& p, bool starts) {
                const anim::BoundClip* bc = clips_[li][p.state];
                if (!bc) return;
                const AnimatorState& st = controller_->layers[li].states[p.state];
                anim::CollectEvents(*bc->clip, st.Loops(), bc->clip->Length(), p.previousTime, p.time, starts,
                                    events_);
            };
            collect(l.current, startsNow);
            if (liveFrom) collect(l.from, fromStartsNow);
        }
    }

    // Written before root motion and events, so their handlers already see this frame's pose.
    rig_.WritePose(pose_.data());

    if (applyRootMotion_) {
        // The clip's movement is relative to the node, so it is turned by the node's rotation
        // before it is added to the position.
        rootDeltaPosition_ = node->Rotation() * rootMove;
        rootDeltaRotation_ = math::Euler(rootTurn);
        // A move handler on the node replaces the built-in motion completely; it has to apply the
        // stored deltas itself if the node should move.
        if (auto* handler = node->GetComponent<AnimatorMoveHandler>())
            handler->OnAnimatorMove(*this);
        else
            ApplyBuiltinRootMotion();
    } else {
        rootDeltaPosition_ = glm::vec3(0.f);
        rootDeltaRotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
    }

    if (events_.empty()) return;
    // The events are moved to a local list because a handler that evaluates this animator again
    // would clear events_ during the loop.
    std::vector<const AnimationEvent*> firing;
    firing.swap(events_);
    for (const AnimationEvent* e : firing) AnimationEvents::Dispatch(*node, *e);
    firing.clear();
    if (events_.empty()) events_.swap(firing);  // keep the capacity
}

void Animator::ApplyBuiltinRootMotion() {
    Node* node = GetNode();
    if (rootDeltaPosition_ != glm::vec3(0.f)) node->SetPosition(node->Position() + rootDeltaPosition_);
    // Multiplying on the right turns the node about its own axes. A zero delta leaves the
    // transform unwritten.
    if (rootDeltaRotation_ != glm::quat(1.f, 0.f, 0.f, 0.f))
        node->SetRotation(node->Rotation() * rootDeltaRotation_);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Animator::OnEnable() {
    AnimationSystem::Add(this);
    inSystem_ = true;
}

void Animator::OnDisable() {
    // The flag makes removal happen once when both OnDisable and OnDestroy run.
    if (inSystem_) AnimationSystem::Remove(this);
    inSystem_ = false;
    // Enabling the component again therefore starts from the default states, not from where it was
    // stopped.
    ResetLayers();
}

void Animator::OnDestroy() {
    if (inSystem_) AnimationSystem::Remove(this);
    inSystem_ = false;
}

}  // namespace holdout
