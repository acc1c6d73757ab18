// The game's 3D lerpers: the kit's plain lerpers shaped by authored SplashData3D settings. Each
// draws its SplashHelper when it starts; a value is
//   (S + So) + ((E + Eo) - (S + So)) * clamp01(curve(t)) + offset(t)
// for positions, Euler angles and scales, and nlerp(S*R(So), E*R(Eo), curve(t)) * R(offset(t))
// for rotations. Their targets must be present.
#pragma once

#include "feedback/SplashData.h"
#include "feedback/SplashGenericLerpers.h"
#include "feedback/SplashShapedLerper.h"

namespace holdout {

/// Built from (start, end, duration, target, splashData).
template <class Base>
using Splash3DLerper = SplashShapedLerper<Base, SplashData3D>;

class SplashPosition_Vector3 : public Splash3DLerper<SplashPositionLerper_Vector3> {
public:
    using SplashShapedLerper::SplashShapedLerper;
    void OnSplashLoop(float t) override;
};

class SplashPosition_Transform : public Splash3DLerper<SplashPositionLerper_Transform> {
public:
    using SplashShapedLerper::SplashShapedLerper;
    void OnSplashLoop(float t) override;

protected:
    /// This frame's start and end world positions; false when one is absent.
    virtual bool Ends(glm::vec3& start, glm::vec3& end) const;

private:
    bool hasValue_ = false;  // a step has had both ends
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
class SplashRotation_Vector3 : public Splash3DLerper<SplashRotationLerper_Vector3> {
public:
    using SplashShapedLerper::SplashShapedLerper;
    void OnSplashLoop(float t) override;
};

class SplashRotation_Quaternioin : public Splash3DLerper<SplashRotationLerper_Quaternioin> {
public:
    using SplashShapedLerper::SplashShapedLerper;
    void OnSplashLoop(float t) override;
};

class SplashRotation_Transform : public Splash3DLerper<SplashRotationLerper_Transform> {
public:
    using SplashShapedLerper::SplashShapedLerper;
    void OnSplashLoop(float t) override;

private:
    bool hasValue_ = false;
};

class SplashScale_Vector3 : public Splash3DLerper<SplashScaleLerper_Vector3> {
public:
    using SplashShapedLerper::SplashShapedLerper;
    void OnSplashLoop(float t) override;
};

class SplashScale_Transform : public Splash3DLerper<SplashScaleLerper_Transform> {
public:
    using SplashShapedLerper::SplashShapedLerper;
    void OnSplashLoop(float t) override;

private:
    bool hasValue_ = false;
};

}  // namespace holdout
