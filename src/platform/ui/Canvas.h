// A canvas: the root of a tree of UI elements. A screen canvas covers the screen and scales its
// content from a reference resolution (1080 x 1920 portrait), between matching the width and
// matching the height; its elements' world space is screen pixels, y up. A world canvas is a rect
// placed in the 3D world by its node (health bars, progress rings, panels above stations).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/ui/EnumCodec.h"

namespace holdout {

class RectTransform;

enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };
HOLDOUT_NAMED_ENUM(RenderMode, {"ScreenSpace", RenderMode::ScreenSpace},
                   {"WorldSpace", RenderMode::WorldSpace});

class Canvas : public Component {
public:
    static void Describe(Schema<Canvas>& s);
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode = RenderMode::ScreenSpace;
    /// Higher draws later (on top) and is hit first.
    int sortOrder = 0;
    glm::vec2 referenceResolution{1080.f, 1920.f};
    /// 0 scales with the screen's width, 1 with its height, between the two in log space.
    float matchWidthOrHeight = 0.5f;
    /// World canvases: texture pixels per canvas unit that text is rasterised at.
    float dynamicPixelsPerUnit = 1.f;

    /// Screen pixels per canvas unit; 1 for world canvases.
    float ScaleFactor() const;
    /// The canvas's own rect (added when the node has none).
    RectTransform* GetRectTransform();
    /// The outermost canvas above this one (itself if none): nested canvases draw with it.
    Canvas* RootCanvas();
    bool IsRootCanvas();

    /// Fits a screen canvas to the screen, then lays out the tree: aspect fitters and layout
    /// groups place their children, top down. Runs every frame before input routing and drawing.
    void UpdateLayout();

    /// Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& All();

private:
    void FitToScreen();
    void LayoutNode(Node& node);
};

/// The screen canvas's scale for a screen size: 2^lerp(log2(w / rw), log2(h / rh), match).
float CanvasScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

}  // namespace holdout
