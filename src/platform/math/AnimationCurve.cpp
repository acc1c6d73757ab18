#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace holdout {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Avoids dividing by a zero time span; v1 is dropped and the curve holds v0 everywhere.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return Linear(t0, value, t1, value);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Identity() {
    return Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

namespace {
// The value between keys[right - 1] and keys[right], the first key strictly after time.
float OnSpan(const Keyframe* keys, size_t right, float time) {
    const Keyframe& k1 = keys[right];
    const Keyframe& k0 = keys[right - 1];

    const float span = k1.time - k0.time;
    const float m0 = k0.outTangent * span;
    const float m1 = k1.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

size_t FirstKeyAfter(const std::vector<Keyframe>& keys, float time) {
    const auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<size_t>(right - keys.begin());
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written so that a NaN time also lands here.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The first key strictly after time; the span [left, right] then has a positive length even
    // when keys share a time.
    return OnSpan(keys_.data(), FirstKeyAfter(keys_, time), time);
}

float AnimationCurve::Evaluate(float time, int& span) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // Here keys_[0].time < time < keys_.back().time, so the first key after time has an index
    // in [1, size - 1]: the remembered one, the next, or found by a search.
    const Keyframe* k = keys_.data();
    const size_t n = keys_.size();
    size_t right = static_cast<size_t>(span);
    auto fits = [&](size_t r) { return r >= 1 && r < n && !(time < k[r - 1].time) && time < k[r].time; };
    if (!fits(right)) {
        if (fits(right + 1))
            ++right;
        else
            right = FirstKeyAfter(keys_, time);
    }
    span = static_cast<int>(right);
    return OnSpan(k, right, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    // Taken before the insert, which invalidates the iterator.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

}  // namespace holdout
