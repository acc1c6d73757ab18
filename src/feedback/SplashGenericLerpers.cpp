/*
 * Moves a node's position, rotation or scale in a straight blend between two ends. Each step
 * computes the current value first and then writes it to the target if there is one, so the value
 * can be read without a target. The variants with node ends read them again every step and so
 * follow moving ends.
 */
#include "feedback/SplashGenericLerpers.h"

#include "platform/math/MathUtil.h"

namespace holdout {

namespace {

glm::vec3 LerpClamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * math::Clamp01(t);
}

}  // namespace

void SplashPositionLerper_Vector3::OnSplashLoop(float t) {
    currentValue_ = LerpClamped(start_, end_, t);
    if (Node* target = targetTransform.Get()) target->SetPosition(currentValue_);
}

void SplashPositionLerper_Transform::OnSplashLoop(float t) {
    Node* s = start_.Get();
    Node* e = end_.Get();
    // A missing end skips only the blend; the write below then repeats the value already held.
    if (s && e) currentValue_ = LerpClamped(s->Position(), e->Position(), t);
    if (Node* target = targetTransform.Get()) target->SetPosition(currentValue_);
}

void SplashRotationLerper_Vector3::OnSplashLoop(float t) {
    // Angles blend as plain numbers: from 350 to 10 degrees, t = 0.5 gives 180, the long way
    // round.
    currentValue_ = LerpClamped(start_, end_, t);
    if (Node* target = targetTransform.Get()) target->SetEulerAngles(currentValue_);
}

void SplashRotationLerper_Quaternioin::OnSplashLoop(float t) {
    // Blending whole rotations avoids the per-angle detours of the Euler variant.
    currentValue_ = math::Nlerp(start_, end_, t);
    if (Node* target = targetTransform.Get()) target->SetRotation(currentValue_);
}

void SplashRotationLerper_Transform::OnSplashLoop(float t) {
    Node* s = start_.Get();
    Node* e = end_.Get();
    if (s && e) currentValue_ = math::Nlerp(s->Rotation(), e->Rotation(), t);
    if (Node* target = targetTransform.Get()) target->SetRotation(currentValue_);
}

void SplashScaleLerper_Vector3::OnSplashLoop(float t) {
    currentValue_ = LerpClamped(start_, end_, t);
    if (Node* target = targetTransform.Get()) target->SetLocalScale(currentValue_);
}

void SplashScaleLerper_Transform::OnSplashLoop(float t) {
    Node* s = start_.Get();
    Node* e = end_.Get();
    // Ends and target all use local scale, so the scales of their parents do not enter the blend.
    if (s && e) currentValue_ = LerpClamped(s->LocalScale(), e->LocalScale(), t);
    if (Node* target = targetTransform.Get()) target->SetLocalScale(currentValue_);
}

}  // namespace holdout
