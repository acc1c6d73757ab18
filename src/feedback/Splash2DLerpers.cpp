/*
 * Computes where a UI rectangle sits on the canvas at each step of a splash. World ends get their
 * drawn offsets, are projected through the settings' cameras, blended by the drawn curve, and
 * written to the rectangle as an anchored position. The canvas size is read once in the
 * constructors, while the projection is repeated every step, so camera movement shows during a
 * flight. The reward variant bends the same path through a middle point fixed at construction.
 */
#include "feedback/Splash2DLerpers.h"

#include "feedback/SplashHandler.h"
#include "platform/math/MathUtil.h"

namespace holdout {

namespace {

glm::vec3 CanvasSize3() {
    const glm::vec2 c = SplashHandler::CanvasSize();
    return {c.x, c.y, 0.f};
}

// A and B of a flight: the offset ends projected onto the canvas through the settings' cameras.
void CanvasEnds(const SplashData2D* data, const SplashHelper& h, const glm::vec3& s, const glm::vec3& e,
                const glm::vec3& canvas, glm::vec2& a, glm::vec2& b) {
    // The start and end offsets are added in world units before projection, so their size on
    // screen depends on the camera. Without settings both cameras are null and both ends land on
    // the canvas centre.
    a = SplashCanvasPoint(data ? data->StartPosConverterCamera() : nullptr, s + h.StartValueOffset(), canvas);
    b = SplashCanvasPoint(data ? data->EndPosConverterCamera() : nullptr, e + h.EndValueOffset(), canvas);
}

// A to B along the curve, moved by the offset along the way.
glm::vec2 StraightFlight(const SplashData2D* data, const SplashHelper& h, const glm::vec3& s,
                         const glm::vec3& e, const glm::vec3& canvas, float t) {
    glm::vec2 a, b;
    CanvasEnds(data, h, s, e, canvas, a, b);
    const float c = math::Clamp01(h.LerpCurve().Evaluate(t));
    const glm::vec3 o = h.GetLerpOffset(t);
    // The offset along the way is added after projection, so it is in canvas units and its z is
    // dropped. It is not clamped, which lets the path swing outside the segment from a to b even
    // though c cannot.
    return a + (b - a) * c + glm::vec2(o.x, o.y);
}

}  // namespace

// Viewport (0.5, 0.5) is the canvas centre, hence the subtraction. On a 1920 x 1080 canvas,
// viewport (0.75, 0.5) gives (480, 0).
glm::vec2 SplashCanvasPoint(const Camera* camera, const glm::vec3& world, const glm::vec3& canvasSize) {
    if (!camera) return {0.f, 0.f};
    const glm::vec3 v = camera->WorldToViewportPoint(world);
    return {canvasSize.x * (v.x - 0.5f), canvasSize.y * (v.y - 0.5f)};
}

// The base receives the rectangle's node, while the rectangle itself is kept for setting anchored
// positions. A canvas resized after this point does not affect the flight.
SplashPosition2D_Vector3::SplashPosition2D_Vector3(const glm::vec3& start, const glm::vec3& end,
                                                   RectTransform* target, float duration,
                                                   SplashData2D* splashData)
    : SplashShapedLerper(start, end, duration, target ? target->GetNode() : nullptr, splashData),
      target(target),
      canvasSize(CanvasSize3()) {}

void SplashPosition2D_Vector3::OnSplashLoop(float t) {
    const glm::vec2 p = StraightFlight(splashData.Get(), Helper(), start_, end_, canvasSize, t);
    currentValue_ = {p.x, p.y, 0.f};
    if (RectTransform* r = target.Get()) r->SetAnchoredPosition(p);
}

SplashPosition2D_Transform::SplashPosition2D_Transform(Node* start, Node* end, RectTransform* target,
                                                       float duration, SplashData2D* splashData)
    : SplashShapedLerper(start, end, duration, target ? target->GetNode() : nullptr, splashData),
      target(target),
      canvasSize(CanvasSize3()) {}

void SplashPosition2D_Transform::OnSplashLoop(float t) {
    Node* s = start_.Get();
    Node* e = end_.Get();
    // With an end missing, nothing is written: the rectangle stays where it is and the current
    // value keeps its last result.
    if (!s || !e) return;
    const glm::vec2 p =
        StraightFlight(splashData.Get(), Helper(), s->Position(), e->Position(), canvasSize, t);
    currentValue_ = {p.x, p.y, 0.f};
    if (RectTransform* r = target.Get()) r->SetAnchoredPosition(p);
}

TaskRewardSplashPos::TaskRewardSplashPos(const glm::vec3& start, const glm::vec3& end, RectTransform* target,
                                         float duration, SplashData2D* splashData, Node* playerTr)
    : SplashPosition2D_Vector3(start, end, target, duration, splashData), playerTr(playerTr) {
    // The player's position is read only here, so later movement does not shift the bend; without
    // a player the start takes its place.
    const glm::vec3 player = playerTr ? playerTr->Position() : start;
    const glm::vec2 q = SplashCanvasPoint(SplashHandler::WorldCamera(), player, canvasSize);
    const glm::vec2 k =
        SplashCanvasPoint(splashData ? splashData->StartPosConverterCamera() : nullptr, end, canvasSize);
    // canvasSize was already filled by the base constructor, which the two projections above rely
    // on. For q = (0, -200) and k = (400, 300) the middle is (200, 50).
    middlePoint = q + (k - q) * 0.5f;
}

void TaskRewardSplashPos::OnSplashLoop(float t) {
    const SplashHelper& h = Helper();
    glm::vec2 a, b;
    CanvasEnds(splashData.Get(), h, start_, end_, canvasSize, a, b);
    const float c = math::Clamp01(h.LerpCurve().Evaluate(t));
    const glm::vec3 o3 = h.GetLerpOffset(t);
    const glm::vec2 o(o3.x, o3.y);
    // The outer blend runs on t itself, the inner ones on the curve: the coin bends through M.
    const glm::vec2 u = a + (middlePoint - a) * c + o;
    const glm::vec2 v = middlePoint + (b - middlePoint) * c + o;
    // Both u and v carry o, so the blend adds it exactly once. With a straight curve and t = 0.5,
    // p is a quarter of a, half of middlePoint and a quarter of b, plus o.
    const glm::vec2 p = u + (v - u) * math::Clamp01(t);
    currentValue_ = {p.x, p.y, 0.f};
    if (RectTransform* r = target.Get()) r->SetAnchoredPosition(p);
}

}  // namespace holdout
