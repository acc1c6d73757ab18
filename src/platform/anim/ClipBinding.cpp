/*
 * Resolves a clip's curves to targets on a rig's nodes once, then samples them into flat arrays
 * and writes those arrays back to the nodes. Bind builds the targets; sampled values, covered
 * flags, bases and cached rotations all share the target's index, which holds until Reset.
 * Sampling leaves the nodes alone and only Write changes them, so callers can blend several
 * results in between. Sample is const yet updates key-search hints and the rotation cache, so two
 * samplings of one binding must not overlap in time. LocalTime gives the wrapped or clamped time a
 * sample needs, while CollectEvents works on unwrapped play time.
 */
#include "platform/anim/ClipBinding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"

namespace holdout::anim {

namespace {
glm::vec4 FromQuat(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}
// The glm constructor takes w first while the vec4 keeps it last, so the order changes here.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Relies on the enum's order: position, Euler and scale each hold X, Y, Z in a row, in that
// sequence. The value one past EulerX, for example, gives Rotation with channel 1. Reordering the
// enum breaks both the range tests and the subtraction.
void KindOf(AnimatedProperty p, TargetKind& kind, int& channel) {
    int i = static_cast<int>(p);
    if (p <= AnimatedProperty::PositionZ) {
        kind = TargetKind::Position;
        channel = i - static_cast<int>(AnimatedProperty::PositionX);
    } else if (p <= AnimatedProperty::EulerZ) {
        kind = TargetKind::Rotation;
        channel = i - static_cast<int>(AnimatedProperty::EulerX);
    } else if (p <= AnimatedProperty::ScaleZ) {
        kind = TargetKind::Scale;
        channel = i - static_cast<int>(AnimatedProperty::ScaleX);
    } else {
        kind = p == AnimatedProperty::Active ? TargetKind::Active : TargetKind::Float;
        channel = 0;
    }
}
}  // namespace

// The set is shared by all rigs and is never emptied. The key alone decides, so two rigs whose
// roots have the same name log a missing path of one clip once between them.
void WarnOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> seen;
    if (seen.insert(key).second) Log::Warning(message);
}

// Destroys the records Bind handed out and ends the meaning of every target index. Callers must
// drop both and bind their clips again.
void RigBinding::Reset(Node* root, bool separateRoot) {
    root_ = Ref<Node>(root);
    separateRoot_ = separateRoot;
    targets_.clear();
    lastRotations_.clear();
    clips_.clear();
}

int RigBinding::Target(Node* node, TargetKind kind, Component* component,
                       const AnimatedFloats::Accessor* accessor) {
    for (size_t i = 0; i < targets_.size(); ++i) {
        const RigTarget& t = targets_[i];
        if (t.node.Unchecked() == node && t.kind == kind && t.component.Unchecked() == component)
            return static_cast<int>(i);
    }
    RigTarget t;
    t.node = Ref<Node>(node);
    t.kind = kind;
    t.component = Ref<Component>(component);
    t.accessor = accessor;
    targets_.push_back(t);
    // Kept the same length as targets_, with an entry even for kinds that never rotate, so that
    // RotationOf can index it by target.
    lastRotations_.emplace_back();
    int index = static_cast<int>(targets_.size() - 1);
    // Read looks the target up by index, so it has to follow the push. Rest is whatever the node
    // holds now: bind before anything has animated the node, or an animated pose is kept as rest.
    targets_[index].rest = Read(index);
    return index;
}

// The record points at the clip's own curves, so the clip must outlive the binding and keep its
// curves in place. Records are held by unique_ptr, which keeps returned pointers valid while
// clips_ grows.
const BoundClip* RigBinding::Bind(const AnimationClip* clip) {
    if (!clip) return nullptr;
    for (const auto& b : clips_)
        if (b->clip == clip) return b.get();
    auto bound = std::make_unique<BoundClip>();
    bound->clip = clip;
    Node* root = root_.Get();
    for (const ClipCurve& c : clip->Curves()) {
        if (!root) break;
        Node* node = c.path.empty() ? root : root->Find(c.path);
        if (!node) {
            WarnOnce(clip->Name() + "|" + root->Name() + "|" + c.path,
                     "clip '" + clip->Name() + "': no node '" + c.path + "' under '" + root->Name() + "'");
            continue;
        }
        TargetKind kind;
        int channel;
        KindOf(c.kind, kind, channel);
        // Root position and rotation curves get no target here, so WritePose cannot move the root
        // by them. The root's scale, active flag and floats still bind as usual.
        if (separateRoot_ && node == root && (kind == TargetKind::Position || kind == TargetKind::Rotation)) {
            (kind == TargetKind::Position ? bound->rootPosition : bound->rootEuler)[channel] = &c.curve;
            bound->hasRootMotion = true;
            continue;
        }
        Component* component = nullptr;
        const AnimatedFloats::Accessor* accessor = nullptr;
        if (kind == TargetKind::Float) {
            component = AnimatedFloats::Find(*node, c.componentType, c.field, accessor);
            if (!component) {
                WarnOnce(clip->Name() + "|" + root->Name() + "|" + c.path + "|" + c.property,
                         "clip '" + clip->Name() + "': node '" + node->Name() + "' has no animatable '" +
                             c.property + "'");
                continue;
            }
        }
        bound->curves.push_back(BoundCurve{Target(node, kind, component, accessor), channel, kind, &c.curve});
    }
    // Sample builds a target's value from one unbroken run of curves; a second run would start
    // from the base again and lose the first. The stable sort keeps the clip's order within a
    // target, so of two curves on one channel the later wins.
    std::stable_sort(bound->curves.begin(), bound->curves.end(),
                     [](const BoundCurve& a, const BoundCurve& b) { return a.target < b.target; });
    for (const auto& bc : bound->curves)
        if (bound->targets.empty() || bound->targets.back() != bc.target) bound->targets.push_back(bc.target);
    clips_.push_back(std::move(bound));
    return clips_.back().get();
}

// Both arrays need TargetCount() entries. Targets the clip does not drive are left as they were,
// so the caller clears the covered flags beforehand.
void RigBinding::Sample(const BoundClip& clip, float time, const TargetBase* base, glm::vec4* out,
                        uint8_t* covered) const {
    const BoundCurve* c = clip.curves.data();
    const BoundCurve* const end = c + clip.curves.size();
    while (c < end) {
        const int target = c->target;
        if (c->kind == TargetKind::Rotation) {
            glm::vec3 euler = base[target].euler;
            // Angles are gathered before converting, as a quaternion cannot take one angle at a
            // time. With base (10, 0, 5) and a lone Y curve at 90, the rotation is made from (10,
            // 90, 5).
            for (; c < end && c->target == target; ++c) euler[c->channel] = c->curve->Evaluate(time, c->span);
            out[target] = RotationOf(target, euler);
        } else {
            glm::vec4 v = base[target].value;
            for (; c < end && c->target == target; ++c) v[c->channel] = c->curve->Evaluate(time, c->span);
            out[target] = v;
        }
        covered[target] = 1;
    }
}

glm::vec4 RigBinding::RotationOf(int target, const glm::vec3& euler) const {
    LastRotation& last = lastRotations_[target];
    // Compared bit for bit: the same angles give the same rotation, and -0 or NaN are no exception.
    uint32_t bits[3];
    std::memcpy(bits, &euler, sizeof bits);
    // Without this flag, a first sample at angles 0, 0, 0 would match the zeroed bits and return
    // an all-zero value, which is no rotation.
    const bool known = last.known;
    if (known && bits[0] == last.euler[0] && bits[1] == last.euler[1] && bits[2] == last.euler[2])
        return last.value;
    // Most bones turn about one axis: the other angles keep their sines.
    for (int c = 0; c < 3; ++c) {
        // Going from (0, 30, 0) to (0, 31, 0) works out only Y's sine and cosine.
        if (known && bits[c] == last.euler[c]) continue;
        const float half = euler[c] * math::Deg2Rad * 0.5f;
        last.sine[c] = std::sin(half);
        last.cosine[c] = std::cos(half);
        last.euler[c] = bits[c];
    }
    last.value = RotationFromHalfAngles(last.sine, last.cosine);
    last.known = true;
    return last.value;
}

// A missing curve reads as 0, not as the node's value, so it adds nothing to the difference
// between two times.
void RigBinding::SampleRoot(const BoundClip& clip, float time, glm::vec3& position, glm::vec3& euler) {
    for (int c = 0; c < 3; ++c) {
        position[c] = clip.rootPosition[c] ? clip.rootPosition[c]->Evaluate(time) : 0.f;
        euler[c] = clip.rootEuler[c] ? clip.rootEuler[c]->Evaluate(time) : 0.f;
    }
}

TargetBase RigBinding::Read(int target) const {
    const RigTarget& t = targets_[target];
    TargetBase b;
    Node* node = t.node.Get();
    if (!node) return b;
    switch (t.kind) {
        case TargetKind::Position:
            b.value = glm::vec4(node->LocalPosition(), 0.f);
            break;
        case TargetKind::Rotation:
            b.value = FromQuat(node->LocalRotation());
            // Both forms are needed: the quaternion for blending and writing, the angles as the
            // base that Sample fills in.
            b.euler = node->LocalEulerAngles();
            break;
        case TargetKind::Scale:
            b.value = glm::vec4(node->LocalScale(), 0.f);
            break;
        case TargetKind::Active:
            b.value.x = node->ActiveSelf() ? 1.f : 0.f;
            break;
        case TargetKind::Float:
            if (Component* c = t.component.Get()) b.value.x = t.accessor->get(c);
            break;
    }
    return b;
}

void RigBinding::Write(int target, const glm::vec4& value) const {
    const RigTarget& t = targets_[target];
    Node* node = t.node.Get();
    if (!node) return;
    switch (t.kind) {
        case TargetKind::Position: {
            glm::vec3 p(value);
            if (node->LocalPosition() != p) node->SetLocalPosition(p);
            break;
        }
        case TargetKind::Rotation: {
            // The node keeps its rotation normalised: holding the normalised value is no change.
            const glm::quat q = ToQuat(value);
            const glm::quat& now = node->LocalRotation();
            if (now != q && now != glm::normalize(q)) node->SetLocalRotation(q);
            break;
        }
        case TargetKind::Scale: {
            glm::vec3 s(value);
            if (node->LocalScale() != s) node->SetLocalScale(s);
            break;
        }
        case TargetKind::Active: {
            // A blended flag switches at the halfway point: fading from 1 to 0, a weight of 0.4
            // gives 0.6 and stays on, 0.6 gives 0.4 and turns off.
            bool on = value.x >= 0.5f;
            if (node->ActiveSelf() != on) node->SetActive(on);
            break;
        }
        case TargetKind::Float:
            if (Component* c = t.component.Get()) t.accessor->set(c, value.x);
            break;
    }
}

// Targets stand in the order the clips first named them, so an activation may precede a transform;
// hence two passes. Every entry of values is used, including targets no clip covered.
void RigBinding::WritePose(const glm::vec4* values) const {
    const int n = static_cast<int>(targets_.size());
    for (int t = 0; t < n; ++t)
        if (targets_[t].kind != TargetKind::Active) Write(t, values[t]);
    for (int t = 0; t < n; ++t)
        if (targets_[t].kind == TargetKind::Active) Write(t, values[t]);
}

glm::vec4 RotationFromHalfAngles(const glm::vec3& sine, const glm::vec3& cosine) {
    // The steps of math::Euler, term for term, so that the result is the same to the bit.
    const glm::quat qx(cosine.x, Vec3Right * sine.x);
    const glm::quat qy(cosine.y, Vec3Up * sine.y);
    const glm::quat qz(cosine.z, Vec3Forward * sine.z);
    // Turns about Z first, then X, then Y. Regrouping the product could change the rounding.
    return FromQuat(qy * qx * qz);
}

glm::vec4 SlerpValue(const glm::vec4& a, const glm::vec4& b, float t) {
    return FromQuat(math::Slerp(ToQuat(a), ToQuat(b), t));
}

// At length 2, a time of 5.5 gives 1.5 when looping and 2 when not.
float LocalTime(double time, double length, bool loop) {
    if (length <= 0.0) return 0.f;
    if (loop) {
        // The remainder time - n * length is exact, as fmod's is: a clip's length has a float's 24
        // bits, so n * length is exact while n stays under 2^29, and a difference that is
        // representable comes out exactly. The quotient's rounding may put n one off: the
        // remainder then falls outside [0, length) and is taken again with the right n.
        if (time >= 0.0 && time < length * 536870912.0 &&
            static_cast<double>(static_cast<float>(length)) == length) {
            const double n = std::floor(time / length);
            double t = time - n * length;
            if (t < 0.0)
                t = time - (n - 1.0) * length;
            else if (t >= length)
                t = time - (n + 1.0) * length;
            return static_cast<float>(t);
        }
        // Reached by negative times, very high loop counts and lengths a float cannot hold
        // exactly. The remainder keeps the sign of time: -0.5 at length 2 stays -0.5 and is moved
        // up to 1.5.
        double t = std::fmod(time, length);
        if (t < 0) t += length;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(time, 0.0, length));
}

void CollectEvents(const AnimationClip& clip, bool loop, double length, double from, double to,
                   bool includeFrom, std::vector<const AnimationEvent*>& out) {
    const auto& events = clip.Events();
    if (events.empty() || to < from) return;
    constexpr double kEps = 1e-6;
    auto inWindow = [&](double at) {
        // The start is open because the previous window already took an event there. Both ends
        // shift by the same tolerance, so windows that follow on from each other neither skip nor
        // repeat an event.
        return (at > from + kEps && at <= to + kEps) || (includeFrom && std::abs(at - from) <= kEps);
    };
    // A length near zero takes this path too, as the loop count below divides by it.
    if (!loop || length <= 1e-6) {
        for (const auto& e : events)
            if (e.time <= length + kEps && inWindow(e.time)) out.push_back(&e);
        return;
    }
    // One pass per loop the window touches; a very long step is capped rather than looping forever.
    double first = std::max(0.0, std::floor((from - kEps) / length));
    double last = std::floor((to + kEps) / length);
    // A window over loops 0 to 5000 starts at 4000, so the earliest events are the ones dropped.
    if (last - first > 1000) first = last - 1000;
    // With length 1 and an event at 0.1, the window from 1.9 to 3.2 visits loops 1 to 3. The event
    // falls at 1.1, 2.1 and 3.1, and is collected for the last two, in play order.
    for (double k = first; k <= last; k += 1.0)
        for (const auto& e : events) {
            if (e.time > length + kEps) continue;
            if (inWindow(k * length + e.time)) out.push_back(&e);
        }
}

}  // namespace holdout::anim
