// Authored splash settings on the callers' nodes: how long a flight takes, the curve that shapes
// it and the random offsets it draws. 3D settings carry the node to fly; 2D settings the
// picture, its size and the cameras that project the start and end points onto the canvas.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "feedback/SplashOffsetData.h"
#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Sprite;

class SplashData : public Component {
public:
    /// Seconds; x = min, y = max.
    glm::vec2 durationRange{0.f};
    /// Interpolation factor over t in [0, 1]; may be empty.
    std::vector<AnimationCurve> lerpCurves;
    WorldSpaceDynamicOffsetData lerpOffset;
    WorldSpaceOffsetData startOffset;
    WorldSpaceOffsetData endOffset;

    const glm::vec2& DurationRange() const { return durationRange; }
    const std::vector<AnimationCurve>& LerpCurves() const { return lerpCurves; }
    const WorldSpaceDynamicOffsetData& LerpOffsetValues() const { return lerpOffset; }
    const WorldSpaceOffsetData& StartOffset() const { return startOffset; }
    const WorldSpaceOffsetData& EndOffset() const { return endOffset; }

    /// A random element of lerpCurves, or the straight line when it is empty.
    const AnimationCurve& GetLerpCurve() const;
    /// Uniform in [durationRange.x, durationRange.y].
    float GetDuration() const;

    static void Describe(Schema<SplashData>& s);
};

class SplashData3D : public SplashData {
public:
    /// The node to carry; callers set it just before they ask for a 3D splash object.
    Ref<Node> graphic;

    Node* Graphic() const { return graphic.Get(); }
    void SetGraphic(Node* node) { graphic = Ref<Node>(node); }

    static void Describe(Schema<SplashData3D>& s);
};

class SplashData2D : public SplashData {
public:
    glm::vec2 imageSize{100.f, 100.f};
    bool preserveAspect = false;
    Sprite* splashSprite = nullptr;
    Ref<Camera> startPosConverterCamera;
    Ref<Camera> endPosConverterCamera;

    const glm::vec2& ImageSize() const { return imageSize; }
    void SetImageSize(const glm::vec2& v) { imageSize = v; }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool v) { preserveAspect = v; }
    Sprite* SplashSprite() const { return splashSprite; }
    void SetSplashSprite(Sprite* sprite) { splashSprite = sprite; }
    Camera* StartPosConverterCamera() const { return startPosConverterCamera.Get(); }
    void SetStartPosConverterCamera(Camera* c) { startPosConverterCamera = Ref<Camera>(c); }
    Camera* EndPosConverterCamera() const { return endPosConverterCamera.Get(); }
    void SetEndPosConverterCamera(Camera* c) { endPosConverterCamera = Ref<Camera>(c); }

    static void Describe(Schema<SplashData2D>& s);
};

}  // namespace holdout
