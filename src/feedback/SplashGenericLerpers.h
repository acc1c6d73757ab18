// The kit's plain lerpers: each moves one property of its target (world position, world Euler
// angles, world rotation, local scale) straight from its start to its end, t clamped to [0, 1].
// An absent target only updates CurrentValue.
#pragma once

#include "feedback/SplashLerper.h"

namespace holdout {

/// What every plain lerper holds besides its ends: how long it runs and the node it moves. It has
/// nothing to do when it starts or ends. `End` is how the ends are passed (a value or a node).
template <class Base, class End>
class SplashTargetLerper : public Base {
public:
    using EndArg = End;

    SplashTargetLerper(End start, End end, float duration, Node* targetTransform)
        : Base(start, end), targetTransform(targetTransform), duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashStart() override {}
    void OnSplashEnd() override {}

    Ref<Node> targetTransform;
    float duration = 0.f;
};

using SplashTargetLerper_Vector3 = SplashTargetLerper<SplashLerper_Vector3, const glm::vec3&>;
using SplashTargetLerper_Quaternioin = SplashTargetLerper<SplashLerper_Quaternioin, const glm::quat&>;
template <class T>
using SplashTargetLerper_Transform = SplashTargetLerper<SplashLerper_Transform<T>, Node*>;

class SplashPositionLerper_Vector3 : public SplashTargetLerper_Vector3 {
public:
    using SplashTargetLerper::SplashTargetLerper;
    void OnSplashLoop(float t) override;
};

class SplashPositionLerper_Transform : public SplashTargetLerper_Transform<glm::vec3> {
public:
    using SplashTargetLerper::SplashTargetLerper;
    void OnSplashLoop(float t) override;
};

/// Euler angles in degrees, component by component, without wrapping.
class SplashRotationLerper_Vector3 : public SplashTargetLerper_Vector3 {
public:
    using SplashTargetLerper::SplashTargetLerper;
    void OnSplashLoop(float t) override;
};

class SplashRotationLerper_Quaternioin : public SplashTargetLerper_Quaternioin {
public:
    using SplashTargetLerper::SplashTargetLerper;
    void OnSplashLoop(float t) override;
};

class SplashRotationLerper_Transform : public SplashTargetLerper_Transform<glm::quat> {
public:
    using SplashTargetLerper::SplashTargetLerper;
    void OnSplashLoop(float t) override;
};

class SplashScaleLerper_Vector3 : public SplashTargetLerper_Vector3 {
public:
    using SplashTargetLerper::SplashTargetLerper;
    void OnSplashLoop(float t) override;
};

class SplashScaleLerper_Transform : public SplashTargetLerper_Transform<glm::vec3> {
public:
    using SplashTargetLerper::SplashTargetLerper;
    void OnSplashLoop(float t) override;
};

}  // namespace holdout
