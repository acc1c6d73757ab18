// The game's 3D lerpers: the kit's plain lerpers shaped by authored SplashData3D settings. Each
// draws its SplashHelper when it starts; a value is
//   (S + So) + ((E + Eo) - (S + So)) * clamp01(curve(t)) + offset(t)
// for positions, Euler angles and scales, and nlerp(S*R(So), E*R(Eo), curve(t)) * R(offset(t))
// for rotations. Their targets must be present.
#pragma once

#include <optional>

#include "feedback/SplashData.h"
#include "feedback/SplashGenericLerpers.h"
#include "feedback/SplashHelper.h"

namespace holdout {

class SplashPosition_Vector3 : public SplashPositionLerper_Vector3 {
public:
    SplashPosition_Vector3(const glm::vec3& start, const glm::vec3& end, float duration, Node* target,
                           SplashData3D* splashData)
        : SplashPositionLerper_Vector3(start, end, duration, target), splashData(splashData) {}
    void OnSplashStart() override { splashHelper.emplace(splashData.Get()); }
    void OnSplashLoop(float t) override;

    Ref<SplashData3D> splashData;
    std::optional<SplashHelper> splashHelper;
};

class SplashPosition_Transform : public SplashPositionLerper_Transform {
public:
    SplashPosition_Transform(Node* start, Node* end, float duration, Node* target, SplashData3D* splashData)
        : SplashPositionLerper_Transform(start, end, duration, target), splashData(splashData) {}
    void OnSplashStart() override { splashHelper.emplace(splashData.Get()); }
    void OnSplashLoop(float t) override;

    Ref<SplashData3D> splashData;
    std::optional<SplashHelper> splashHelper;

protected:
    /// This frame's start and end world positions; false when one is absent.
    virtual bool Ends(glm::vec3& start, glm::vec3& end) const;
};

/// A pickup's flight into a collector: from a fixed point to a moving node, re-read every step.
class PickUpAbsorbSplashPos : public SplashPosition_Transform {
public:
    PickUpAbsorbSplashPos(const glm::vec3& start, Node* end, float duration, Node* target,
                          SplashData3D* splashData)
        : SplashPosition_Transform(nullptr, end, duration, target, splashData), startPos(start) {}

    glm::vec3 startPos{0.f};

protected:
    bool Ends(glm::vec3& start, glm::vec3& end) const override;
};

/// Euler angles in degrees.
class SplashRotation_Vector3 : public SplashRotationLerper_Vector3 {
public:
    SplashRotation_Vector3(const glm::vec3& start, const glm::vec3& end, float duration, Node* target,
                           SplashData3D* splashData)
        : SplashRotationLerper_Vector3(start, end, duration, target), splashData(splashData) {}
    void OnSplashStart() override { splashHelper.emplace(splashData.Get()); }
    void OnSplashLoop(float t) override;

    Ref<SplashData3D> splashData;
    std::optional<SplashHelper> splashHelper;
};

class SplashRotation_Quaternioin : public SplashRotationLerper_Quaternioin {
public:
    SplashRotation_Quaternioin(const glm::quat& start, const glm::quat& end, float duration, Node* target,
                               SplashData3D* splashData)
        : SplashRotationLerper_Quaternioin(start, end, duration, target), splashData(splashData) {}
    void OnSplashStart() override { splashHelper.emplace(splashData.Get()); }
    void OnSplashLoop(float t) override;

    Ref<SplashData3D> splashData;
    std::optional<SplashHelper> splashHelper;
};

class SplashRotation_Transform : public SplashRotationLerper_Transform {
public:
    SplashRotation_Transform(Node* start, Node* end, float duration, Node* target, SplashData3D* splashData)
        : SplashRotationLerper_Transform(start, end, duration, target), splashData(splashData) {}
    void OnSplashStart() override { splashHelper.emplace(splashData.Get()); }
    void OnSplashLoop(float t) override;

    Ref<SplashData3D> splashData;
    std::optional<SplashHelper> splashHelper;
};

class SplashScale_Vector3 : public SplashScaleLerper_Vector3 {
public:
    SplashScale_Vector3(const glm::vec3& start, const glm::vec3& end, float duration, Node* target,
                        SplashData3D* splashData)
        : SplashScaleLerper_Vector3(start, end, duration, target), splashData(splashData) {}
    void OnSplashStart() override { splashHelper.emplace(splashData.Get()); }
    void OnSplashLoop(float t) override;

    Ref<SplashData3D> splashData;
    std::optional<SplashHelper> splashHelper;
};

class SplashScale_Transform : public SplashScaleLerper_Transform {
public:
    SplashScale_Transform(Node* start, Node* end, float duration, Node* target, SplashData3D* splashData)
        : SplashScaleLerper_Transform(start, end, duration, target), splashData(splashData) {}
    void OnSplashStart() override { splashHelper.emplace(splashData.Get()); }
    void OnSplashLoop(float t) override;

    Ref<SplashData3D> splashData;
    std::optional<SplashHelper> splashHelper;
};

}  // namespace holdout
