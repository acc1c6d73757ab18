// A canvas: the root of a tree of UI elements. A screen canvas covers the screen and scales its
// content from a reference resolution (1080 x 1920 portrait), between matching the width and
// matching the height; its elements' world space is screen pixels, y up. A world canvas is a rect
// placed in the 3D world by its node (health bars, progress rings, panels above stations).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EnumCodec.h"

namespace holdout {

class AspectRatioFitter;
class LayoutGroup;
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
    /// The whole tree is visited only after a change that can move a rect (a rect's value set, a
    /// node under the canvas moved, re-parented, switched on or off, a fitter or group added);
    /// otherwise only the fitters and groups found by the last visit run, in the same order, as
    /// what they read (text, images, their own settings, the order of children) is not watched.
    void UpdateLayout();
    /// Tells the canvas `node` is drawn with that a rect in it may have to be placed again.
    static void MarkLayoutDirty(const Node& node);
    /// Every canvas visits its whole tree at its next layout.
    static void MarkAllLayoutsDirty();

    /// Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& All();

private:
    /// A node's fitter or group, in the order a visit of the tree runs them.
    struct LayoutStep {
        Ref<AspectRatioFitter> fitter;
        Ref<LayoutGroup> group;
    };
    void FitToScreen();
    void LayoutNode(Node& node);
    void RunSteps();
    /// The root found last still holds: no canvas was switched since, the nodes above are the
    /// same, and the root is still live.
    bool RootStillHolds() const;

    bool layoutDirty_ = true;
    std::vector<LayoutStep> steps_;
    // The root canvas found last, and what it was found from.
    Ref<Canvas> root_;
    std::vector<const Node*> rootChain_;
    uint64_t rootGeneration_ = 0;
};

/// The screen canvas's scale for a screen size: 2^lerp(log2(w / rw), log2(h / rh), match).
float CanvasScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

}  // namespace holdout
