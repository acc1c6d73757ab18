/*
 * Flies one instance along a quadratic curve. SetData draws the middle point and duration once and
 * activates the node; Update then follows the ends until time runs out, hides the node and hands
 * it back to the manager.
 */
#include "feedback/SplashSolo.h"

#include <algorithm>

#include "feedback/SplashManager.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {

void SplashSolo::SetData(SplashManager* manager, Node* start, Node* end) {
    splashManager = Ref<SplashManager>(manager);
    point_start = Ref<Node>(start);
    point_end = Ref<Node>(end);
    time_start = Time::GameTime();
    point_mid = MiddlePoint(start ? start->Position() : Vec3(0.f), end ? end->Position() : Vec3(0.f));
    time_duration = Random::Range(durationRange.x, durationRange.y);
    GetNode()->SetActive(true);
}

Vec3 SplashSolo::MiddlePoint(const Vec3& start, const Vec3& end) {
    const Vec3 along = end - start;
    const float length = glm::length(along);
    // Ends that coincide have no direction; zero avoids dividing by zero and leaves the middle
    // unshifted.
    const Vec3 d = length < 0.00001f ? Vec3(0.f) : along / length;
    // Horizontal and square to the flight: from (0,0,0) to (4,0,0) it is (0,0,1), so h = 0.5 and k
    // = 1 give (2, 0.5, 1). A vertical flight gets no shift.
    const Vec3 c = glm::cross(d, Vec3(0.f, 1.f, 0.f));
    const float h = Random::Range(heightRange.x, heightRange.y);
    const float k = Random::Range(-crossAmount, crossAmount);
    return Vec3(start.x + (end.x - start.x) / 2.f + c.x * k, h + c.y * k,
                start.z + (end.z - start.z) / 2.f + c.z * k);
}

void SplashSolo::Update() {
    // Without a positive duration, 2 counts as past the end, so the first update lands it.
    const float u = time_duration > 0.f ? (Time::GameTime() - time_start) / time_duration : 2.f;
    GetNode()->SetLocalScale(Vec3(scaleCurve.Evaluate(u)));
    // Past its time the flight sits on the end: it lands there, not beyond it.
    const float t = std::min(u, 1.f);
    // A lost start is replaced by the current position, and a lost end by the start.
    const Vec3 a = point_start ? point_start->Position() : GetNode()->Position();
    const Vec3 b = point_end ? point_end->Position() : a;
    GetNode()->SetPosition((1.f - t) * (1.f - t) * a + 2.f * t * (1.f - t) * point_mid + t * t * b);
    if (u > 1.f) {
        GetNode()->SetActive(false);
        if (SplashManager* m = splashManager.Get()) m->Release(this);
    }
}

void SplashSolo::Describe(Schema<SplashSolo>& s) {
    s.Field("durationRange", &SplashSolo::durationRange)
        .Field("heightRange", &SplashSolo::heightRange)
        .Field("crossAmount", &SplashSolo::crossAmount)
        .Field("scaleCurve", &SplashSolo::scaleCurve);
}

}  // namespace holdout
