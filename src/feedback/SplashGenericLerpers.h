// The kit's plain lerpers: each moves one property of its target (world position, world Euler
// angles, world rotation, local scale) straight from its start to its end, t clamped to [0, 1].
// An absent target only updates CurrentValue.
#pragma once

#include "feedback/SplashLerper.h"

namespace holdout {

class SplashPositionLerper_Vector3 : public SplashLerper_Vector3 {
public:
    SplashPositionLerper_Vector3(const glm::vec3& start, const glm::vec3& end, float duration,
                                 Node* targetTransform)
        : SplashLerper_Vector3(start, end), targetTransform(targetTransform), duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashStart() override {}
    void OnSplashEnd() override {}
    void OnSplashLoop(float t) override;

    Ref<Node> targetTransform;
    float duration = 0.f;
};

class SplashPositionLerper_Transform : public SplashLerper_Transform<glm::vec3> {
public:
    SplashPositionLerper_Transform(Node* start, Node* end, float duration, Node* targetTransform)
        : SplashLerper_Transform(start, end), targetTransform(targetTransform), duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashStart() override {}
    void OnSplashEnd() override {}
    void OnSplashLoop(float t) override;

    Ref<Node> targetTransform;
    float duration = 0.f;
};

/// Euler angles in degrees, component by component, without wrapping.
class SplashRotationLerper_Vector3 : public SplashLerper_Vector3 {
public:
    SplashRotationLerper_Vector3(const glm::vec3& start, const glm::vec3& end, float duration,
                                 Node* targetTransform)
        : SplashLerper_Vector3(start, end), targetTransform(targetTransform), duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashStart() override {}
    void OnSplashEnd() override {}
    void OnSplashLoop(float t) override;

    Ref<Node> targetTransform;
    float duration = 0.f;
};

class SplashRotationLerper_Quaternioin : public SplashLerper_Quaternioin {
public:
    SplashRotationLerper_Quaternioin(const glm::quat& start, const glm::quat& end, float duration,
                                     Node* targetTransform)
        : SplashLerper_Quaternioin(start, end), targetTransform(targetTransform), duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashStart() override {}
    void OnSplashEnd() override {}
    void OnSplashLoop(float t) override;

    Ref<Node> targetTransform;
    float duration = 0.f;
};

class SplashRotationLerper_Transform : public SplashLerper_Transform<glm::quat> {
public:
    SplashRotationLerper_Transform(Node* start, Node* end, float duration, Node* targetTransform)
        : SplashLerper_Transform(start, end), targetTransform(targetTransform), duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashStart() override {}
    void OnSplashEnd() override {}
    void OnSplashLoop(float t) override;

    Ref<Node> targetTransform;
    float duration = 0.f;
};

class SplashScaleLerper_Vector3 : public SplashLerper_Vector3 {
public:
    SplashScaleLerper_Vector3(const glm::vec3& start, const glm::vec3& end, float duration,
                              Node* targetTransform)
        : SplashLerper_Vector3(start, end), targetTransform(targetTransform), duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashStart() override {}
    void OnSplashEnd() override {}
    void OnSplashLoop(float t) override;

    Ref<Node> targetTransform;
    float duration = 0.f;
};

class SplashScaleLerper_Transform : public SplashLerper_Transform<glm::vec3> {
public:
    SplashScaleLerper_Transform(Node* start, Node* end, float duration, Node* targetTransform)
        : SplashLerper_Transform(start, end), targetTransform(targetTransform), duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashStart() override {}
    void OnSplashEnd() override {}
    void OnSplashLoop(float t) override;

    Ref<Node> targetTransform;
    float duration = 0.f;
};

}  // namespace holdout
