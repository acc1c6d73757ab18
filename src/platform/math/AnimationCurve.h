// Keyframed curves: the authored shapes of ramps, pace curves, splashes, tweens and bounces.
#pragma once

#include <vector>

namespace holdout {

/// One key; tangents are slopes (value per unit of time) on either side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// Cubic Hermite curve through its keys. Before the first key and after the last it holds their
/// values; the output is not clamped to any range. A default-constructed curve has no keys and means
/// "no curve": it evaluates to 0. An infinite tangent on either side makes that span a step that holds
/// the left key's value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys may come in any order; keys with the same time keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1); one key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A flat line at value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// An S-shape from (t0, v0) to (t1, v1) with flat ends; one key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The line (0, 0) -> (1, 1): the curve used where none is authored.
    static AnimationCurve Identity();

    float Evaluate(float time) const;
    /// The same value, starting the key search from `span` (the index of the key that ends the
    /// span used last, kept by the caller between calls; any value is safe): a curve sampled at
    /// times that move a little at a time finds its span without a search.
    float Evaluate(float time, int& span) const;

    /// Inserts the key in time order, after any key at the same time. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    /// Sorted by time.
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool IsEmpty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace holdout
