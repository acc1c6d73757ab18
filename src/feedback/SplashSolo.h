// One arc flight between two nodes: a quadratic curve from the start over a raised, sideways
// shifted middle to the end, both ends read every frame; its scale follows a curve. When it lands
// it goes back to its manager's idle stack.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SplashManager;

class SplashSolo : public Component {
public:
    Ref<SplashManager> splashManager;
    /// Seconds a flight lasts (drawn in this range).
    Vec2 durationRange{0.2f, 0.4f};
    float time_duration = 0.f;
    float time_start = 0.f;
    /// World height of the middle point (drawn in this range; not relative to the ends).
    Vec2 heightRange{0.f, 1.f};
    /// Largest sideways shift of the middle point, metres either way.
    float crossAmount = 2.f;
    Ref<Node> point_start;
    Ref<Node> point_end;
    Vec3 point_mid{0.f};
    /// Scale over the flight's progress (0..1).
    AnimationCurve scaleCurve = AnimationCurve::Constant(0.f, 1.f, 1.f);

    /// Starts a flight from `start` to `end` for `manager`, and shows the instance.
    void SetData(SplashManager* manager, Node* start, Node* end);
    /// The middle point for these ends, drawing the height and the shift.
    Vec3 MiddlePoint(const Vec3& start, const Vec3& end);

    void Update() override;

    static void Describe(Schema<SplashSolo>& s);
};

}  // namespace holdout
