/*
 * Keeps a list of timed strikes per bolt and turns them into jagged polylines on request. Trigger
 * fixes a strike's end points, start time and seed; BuildStrikes later derives the shape from
 * those values and the given time alone, storing nothing. Enabled bolts are also listed in one
 * static list, which Live exposes.
 */
#include "platform/render/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {
namespace {
// Holds plain pointers and owns nothing; OnEnable and OnDisable must stay paired so that no entry
// outlives its bolt.
std::vector<LightningBolt*>& List() {
    static std::vector<LightningBolt*> list;
    return list;
}

// A small local generator so the flicker never draws from the game's seeded random source.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and give a value from -1 up to just below 1; the low
        // bits of such a generator repeat too quickly to use.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    }
};

// Expects a unit vector. The helper axis switches to x when d is nearly vertical, because a cross
// product of parallel vectors is zero and cannot be normalized.
glm::vec3 AnyPerpendicular(const glm::vec3& d) {
    glm::vec3 a = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, a));
}
}  // namespace

void LightningBolt::Describe(Schema<LightningBolt>& s) {
    s.Field("duration", &LightningBolt::duration)
        .Field("startObject", &LightningBolt::startObject)
        .Field("startPosition", &LightningBolt::startPosition)
        .Field("endObject", &LightningBolt::endObject)
        .Field("endPosition", &LightningBolt::endPosition)
        .Field("color", &LightningBolt::color)
        .Field("width", &LightningBolt::width)
        .Field("generations", &LightningBolt::generations)
        .Field("chaosFactor", &LightningBolt::chaosFactor)
        .Field("flickerInterval", &LightningBolt::flickerInterval);
}

void LightningBolt::OnEnable() {
    List().push_back(this);
}
void LightningBolt::OnDisable() {
    std::erase(List(), this);
    strikes_.clear();
}
const std::vector<LightningBolt*>& LightningBolt::Live() {
    return List();
}

void LightningBolt::Trigger() {
    Strike s;
    Node* self = GetNode();
    Node* a = startObject ? startObject.Get() : self;
    s.from = a ? a->Position() + startPosition : startPosition;
    Node* b = endObject.Get();
    s.to = b ? b->Position() + endPosition : endPosition;
    s.startTime = Time::GameTimeAsDouble();
    // A strike of zero length in time is stored but never shows, since its age is at once not
    // below its duration.
    s.duration = std::max(duration, 0.f);
    nextSeed_ = nextSeed_ * 747796405u + 2891336453u;
    s.seed = nextSeed_;
    // Strikes that have run out are dropped here rather than every frame.
    double now = s.startTime;
    std::erase_if(strikes_, [now](const Strike& k) { return now - k.startTime >= k.duration; });
    strikes_.push_back(s);
}

bool LightningBolt::IsActive() const {
    if (strikes_.empty()) return false;
    double now = Time::GameTimeAsDouble();
    return std::any_of(strikes_.begin(), strikes_.end(),
                       [now](const Strike& k) { return now - k.startTime < k.duration; });
}

void LightningBolt::BuildStrikes(double now, std::vector<glm::vec3>& points, std::vector<size_t>& ends,
                                 std::vector<float>& alphas) const {
    // The cap bounds the cost: 8 generations make 256 segments and 257 points per strike, the
    // default 5 make 33 points.
    const int gens = std::clamp(generations, 0, 8);
    for (const Strike& k : strikes_) {
        double age = now - k.startTime;
        if (age < 0.0 || age >= k.duration) continue;
        // At age 0.12 with an interval of 0.05 this is 2, the third shape. Calls within one
        // interval get the same seed and so the same points.
        uint32_t frame = flickerInterval > 0.f ? static_cast<uint32_t>(age / flickerInterval) : 0u;
        Lcg rng{k.seed ^ (frame * 2654435761u)};
        // Earlier strikes share the vector, so splitting must stop at this strike's own first
        // point.
        size_t first = points.size();
        points.push_back(k.from);
        points.push_back(k.to);
        glm::vec3 axis = k.to - k.from;
        float length = glm::length(axis);
        glm::vec3 dir = length > 1e-5f ? axis / length : glm::vec3(0, 1, 0);
        glm::vec3 side1 = AnyPerpendicular(dir), side2 = glm::cross(dir, side1);
        float offset = length * chaosFactor;
        for (int g = 0; g < gens; ++g) {
            // Split every segment of this strike at a displaced midpoint, back to front so indices hold.
            for (size_t i = points.size() - 1; i > first; --i) {
                glm::vec3 mid = (points[i - 1] + points[i]) * 0.5f + side1 * (rng.Next() * offset) +
                                side2 * (rng.Next() * offset);
                points.insert(points.begin() + static_cast<std::ptrdiff_t>(i), mid);
            }
            // Segments halve roughly in length each round, so the displacement does too: a strike
            // 10 long at 0.18 starts with 1.8, then 0.9, then 0.45.
            offset *= 0.5f;
        }
        ends.push_back(points.size());
        // Full strength for most of the strike, then a quick fade.
        float t = static_cast<float>(age / std::max(k.duration, 1e-4f));
        // At t = 0.8 half of the fade has passed and the opacity is 0.5.
        alphas.push_back(t < 0.6f ? 1.f : std::max(0.f, 1.f - (t - 0.6f) / 0.4f));
    }
}

}  // namespace holdout
