/*
 * Describes clips, curves and events to the authoring schema and derives the data playback reads
 * from them. A property name is parsed into a kind once, when its curve is loaded or added, so
 * later code need not compare text. Finish sorts the events and recomputes the derived length; it
 * must run after any change to curves or events, as OnLoaded, AddCurve and AddEvent see to.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace holdout {

namespace {
// Relies on the X, Y and Z values of each group being consecutive in AnimatedProperty: for "y" the
// offset is 1, so EulerX becomes EulerY. On a bad suffix `out` is left untouched.
bool Axis(std::string_view suffix, AnimatedProperty x, AnimatedProperty& out) {
    if (suffix.size() != 1) return false;
    int i = suffix[0] - 'x';
    if (i < 0 || i > 2) return false;
    out = static_cast<AnimatedProperty>(static_cast<int>(x) + i);
    return true;
}
}  // namespace

bool ParseAnimatedProperty(std::string_view name, AnimatedProperty& kind, std::string& componentType,
                           std::string& field) {
    componentType.clear();
    field.clear();
    if (name == "active") {
        kind = AnimatedProperty::Active;
        return true;
    }
    auto dot = name.find('.');
    // Rejects names such as ".x" or "Image.", so head and tail both hold at least one character
    // and head[0] below can be read.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= name.size()) return false;
    std::string_view head = name.substr(0, dot), tail = name.substr(dot + 1);
    // A known transform name returns the verdict of Axis directly, so "localScale.w" fails here
    // and is not tried as a component field.
    if (head == "localPosition") return Axis(tail, AnimatedProperty::PositionX, kind);
    if (head == "localEulerAngles") return Axis(tail, AnimatedProperty::EulerX, kind);
    if (head == "localScale") return Axis(tail, AnimatedProperty::ScaleX, kind);
    // Component types are PascalCase, which also keeps a misspelt transform name from passing.
    if (tail.find('.') != std::string_view::npos || head[0] < 'A' || head[0] > 'Z') return false;
    kind = AnimatedProperty::ComponentFloat;
    componentType = head;
    field = tail;
    return true;
}

void ClipCurve::Describe(Schema<ClipCurve>& s) {
    s.Field("path", &ClipCurve::path)
        .Custom("property",
                [](ClipCurve& c, const Json& v, LoadContext& ctx, const std::string& path) {
                    // A value that is not a string is reported and leaves the curve's property and
                    // kind as they were.
                    if (!v.is_string()) {
                        ctx.Error(path, "expected a property name, got " + JsonTypeName(v));
                        return;
                    }
                    c.property = v.get<std::string>();
                    // Parsing fills the kind, component type and field in place. After a failure
                    // the error is recorded, but the curve still holds the rejected text and its
                    // earlier kind.
                    if (!ParseAnimatedProperty(c.property, c.kind, c.componentType, c.field))
                        ctx.Error(path,
                                  "unknown animated property '" + c.property +
                                      "' (use localPosition.x, localEulerAngles.y, localScale.z, active "
                                      "or Component.field)");
                })
        .Field("keys", &ClipCurve::curve);
}

void AnimationEvent::Describe(Schema<AnimationEvent>& s) {
    s.Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("objectParameter", &AnimationEvent::objectParameter);
}

void AnimationClip::Describe(Schema<AnimationClip>& s) {
    s.Field("name", &AnimationClip::name_)
        .Field("length", &AnimationClip::length_)
        .Field("loop", &AnimationClip::loop_)
        .Field("curves", &AnimationClip::curves_)
        .Field("events", &AnimationClip::events_);
}

const std::string& AnimationClip::Name() const {
    if (!name_.empty()) return name_;
    // Kept in a member because the method returns a reference and the segment is a new string.
    // Once filled it is not recomputed, even if the asset key changes.
    if (keyName_.empty()) {
        const std::string& key = AssetKey();
        auto slash = key.rfind('/');
        keyName_ = slash == std::string::npos ? key : key.substr(slash + 1);
    }
    return keyName_;
}

bool AnimationClip::AddCurve(std::string path, std::string_view property, AnimationCurve curve) {
    ClipCurve c;
    if (!ParseAnimatedProperty(property, c.kind, c.componentType, c.field)) return false;
    c.path = std::move(path);
    c.property = std::string(property);
    c.curve = std::move(curve);
    curves_.push_back(std::move(c));
    Finish();
    return true;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    events_.push_back(std::move(event));
    Finish();
}

void AnimationClip::OnLoaded() {
    Finish();
}

void AnimationClip::Finish() {
    // Stable, so events that share a time keep the order in which they were authored or added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Takes the latest time among the curves' last keys and the events: curves ending at 0.5 and
    // 0.8 with an event at 1.0 give 1.0. Curves without keys are skipped, since back() needs an
    // element, and a clip with no keys or events gets 0. Length() uses this result only while
    // length_ is negative.
    float end = 0.f;
    for (const auto& c : curves_)
        if (!c.curve.keys().empty()) end = std::max(end, c.curve.keys().back().time);
    for (const auto& e : events_) end = std::max(end, e.time);
    derivedLength_ = end;
}

}  // namespace holdout
