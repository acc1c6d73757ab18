#include "feedback/Splash3DLerpers.h"

#include "platform/math/MathUtil.h"

namespace holdout {

namespace {

// The shared shape of positions, Euler angles and scales: the offset ends, bent by the curve and
// by the offset along the way. The main factor is clamped; the offset curves are not.
glm::vec3 Shaped(const glm::vec3& s, const glm::vec3& e, const SplashHelper& h, float t) {
    const glm::vec3 from = s + h.StartValueOffset();
    const glm::vec3 to = e + h.EndValueOffset();
    const float c = math::Clamp01(h.LerpCurve().Evaluate(t));
    return from + (to - from) * c + h.GetLerpOffset(t);
}

glm::quat ShapedRotation(const glm::quat& s, const glm::quat& e, const SplashHelper& h, float t) {
    const glm::quat from = s * math::Euler(h.StartValueOffset());
    const glm::quat to = e * math::Euler(h.EndValueOffset());
    return math::Nlerp(from, to, h.LerpCurve().Evaluate(t)) * math::Euler(h.GetLerpOffset(t));
}

}  // namespace

void SplashPosition_Vector3::OnSplashLoop(float t) {
    currentValue_ = Shaped(start_, end_, Helper(), t);
    if (Node* target = targetTransform.Get()) target->SetPosition(currentValue_);
}

bool SplashPosition_Transform::Ends(glm::vec3& start, glm::vec3& end) const {
    Node* s = start_.Get();
    Node* e = end_.Get();
    if (!s || !e) return false;
    start = s->Position();
    end = e->Position();
    return true;
}

void SplashPosition_Transform::OnSplashLoop(float t) {
    glm::vec3 s, e;
    // Without both ends the node holds its last place; with them missing from the first step
    // (a collector gone before the flight began) it stays where it is, never at the origin.
    if (Ends(s, e)) {
        currentValue_ = Shaped(s, e, Helper(), t);
        hasValue_ = true;
    }
    if (!hasValue_) return;
    if (Node* target = targetTransform.Get()) target->SetPosition(currentValue_);
}

bool PickUpAbsorbSplashPos::Ends(glm::vec3& start, glm::vec3& end) const {
    Node* e = end_.Get();
    if (!e) return false;
    start = startPos;
    end = e->Position();
    return true;
}

void SplashRotation_Vector3::OnSplashLoop(float t) {
    currentValue_ = Shaped(start_, end_, Helper(), t);
    if (Node* target = targetTransform.Get()) target->SetEulerAngles(currentValue_);
}

void SplashRotation_Quaternioin::OnSplashLoop(float t) {
    currentValue_ = ShapedRotation(start_, end_, Helper(), t);
    if (Node* target = targetTransform.Get()) target->SetRotation(currentValue_);
}

void SplashRotation_Transform::OnSplashLoop(float t) {
    Node* s = start_.Get();
    Node* e = end_.Get();
    if (s && e) {
        currentValue_ = ShapedRotation(s->Rotation(), e->Rotation(), Helper(), t);
        hasValue_ = true;
    }
    if (!hasValue_) return;
    if (Node* target = targetTransform.Get()) target->SetRotation(currentValue_);
}

void SplashScale_Vector3::OnSplashLoop(float t) {
    currentValue_ = Shaped(start_, end_, Helper(), t);
    if (Node* target = targetTransform.Get()) target->SetLocalScale(currentValue_);
}

void SplashScale_Transform::OnSplashLoop(float t) {
    Node* s = start_.Get();
    Node* e = end_.Get();
    if (s && e) {
        currentValue_ = Shaped(s->LocalScale(), e->LocalScale(), Helper(), t);
        hasValue_ = true;
    }
    if (!hasValue_) return;
    if (Node* target = targetTransform.Get()) target->SetLocalScale(currentValue_);
}

}  // namespace holdout
