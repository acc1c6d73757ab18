// The game's 2D lerpers: they fly a UI rectangle across the main canvas between two world points
// projected every frame through the settings' cameras. Anchored positions are measured from the
// canvas centre: P(camera, w) = canvasSize * (viewport(w) - 0.5).
#pragma once

#include "feedback/SplashData.h"
#include "feedback/SplashGenericLerpers.h"
#include "feedback/SplashShapedLerper.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

/// P(camera, w); a missing camera projects to the canvas centre.
glm::vec2 SplashCanvasPoint(const Camera* camera, const glm::vec3& world, const glm::vec3& canvasSize);

template <class Base>
using Splash2DLerper = SplashShapedLerper<Base, SplashData2D>;

class SplashPosition2D_Vector3 : public Splash2DLerper<SplashPositionLerper_Vector3> {
public:
    SplashPosition2D_Vector3(const glm::vec3& start, const glm::vec3& end, RectTransform* target,
                             float duration, SplashData2D* splashData);
    void OnSplashLoop(float t) override;

    Ref<RectTransform> target;
    /// SplashHandler::CanvasSize() read at construction, z = 0.
    glm::vec3 canvasSize{0.f};
};

class SplashPosition2D_Transform : public Splash2DLerper<SplashPositionLerper_Transform> {
public:
    SplashPosition2D_Transform(Node* start, Node* end, RectTransform* target, float duration,
                               SplashData2D* splashData);
    void OnSplashLoop(float t) override;

    Ref<RectTransform> target;
    glm::vec3 canvasSize{0.f};
};

/// A reward coin: from the start to the end through the point halfway between the player on the
/// screen and the end.
class TaskRewardSplashPos : public SplashPosition2D_Vector3 {
public:
    TaskRewardSplashPos(const glm::vec3& start, const glm::vec3& end, RectTransform* target, float duration,
                        SplashData2D* splashData, Node* playerTr);
    void OnSplashLoop(float t) override;

    Ref<Node> playerTr;
    /// Canvas units, fixed at construction.
    glm::vec2 middlePoint{0.f};
};

}  // namespace holdout
