// The rectangle of a UI element, kept on its node beside the element's other components. The
// rect is placed inside its parent's rect by anchors (fractions of the parent's rect), a pivot
// (the fraction of its own rect that sits at the node's origin), an anchored position (pivot
// offset from the anchor point) and a size delta (size beyond the anchors' span). The node's
// local x and y follow from these; setting the node's local position by hand moves the anchored
// position with it. A rect whose parent node has no rect does not move its node: a canvas root
// is placed by its canvas or, in the world, by its node.
#pragma once

#include <glm/glm.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeWatcher.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Rect.h"

namespace holdout {

class Canvas;

class RectTransform : public Component, private NodeWatcher {
public:
    ~RectTransform() override;
    static void Describe(Schema<RectTransform>& s);
    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    /// The pivot's offset from the anchor point, in the parent's units.
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    /// Sets the size along one axis (0: x, 1: y) whatever the anchors span.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// (anchorMax - anchorMin) x parent size + sizeDelta, in the node's local units.
    glm::vec2 Size() const;
    /// The rect in the node's local space (the pivot is at the origin).
    Rect GetRect() const;
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right. In a screen
    /// canvas world space is screen pixels.
    void GetWorldCorners(glm::vec3 out[4]) const;
    /// The screen pixels the rect covers (the bounding box of its projected corners). World
    /// canvases need the UI system's world-to-screen function; without one the box is empty.
    Rect ScreenRect() const;
    /// Whether a screen point (pixels, y up) falls on the rect, through rotation and scaling.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    glm::vec3 LocalScale() const;
    void SetLocalScale(const glm::vec3& s);

    /// The rect of the parent node, or null.
    RectTransform* ParentRect() const;
    /// The canvas the element belongs to (the nearest one above it, itself included), or null.
    Canvas* GetCanvas() const;

    /// Places the node from the layout values, and the children's nodes too when this rect's
    /// size or pivot changed. The setters do this by themselves.
    void Apply();

private:
    friend class Canvas;
    /// Takes over a local position that was set on the node by hand, or a new parent.
    void Sync();
    /// The layout pass's visit: places a rect never placed, or takes over what changed by hand.
    /// Everything else that moves a rect (its setters, its parent's size or pivot) places it
    /// at once, so an unchanged rect is left as it stands.
    void Layout();
    glm::vec2 AnchorReference() const;
    void ApplyChildren();
    /// The node moved or changed parent: a move it did not make itself (a hand-set position, a
    /// re-parent) is taken over at the canvas's next layout.
    void OnNodeChanged() override;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};

    bool applied_ = false;
    glm::vec2 written_{0.f};
    const Node* writtenParent_ = nullptr;
    glm::vec2 appliedSize_{-1.f};
    glm::vec2 appliedPivot_{-1.f};
    bool watching_ = false;
    mutable const Node* parentRectNode_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
};

}  // namespace holdout
