// The base of the layout groups: components that place (and may size) the rects of their
// node's active children every layout pass. Positions are measured like text: from the top-left
// of the group's rect, along x to the right and along y downward; driven children get anchors
// at the top-left.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIAlignment.h"

namespace holdout {

class RectTransform;

/// Space kept clear inside a rect, in canvas units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    static void Describe(Schema<RectOffset>& s);
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    static void Describe(Schema<LayoutGroup>& s);
    /// Switching a group on or off has its canvas visit the tree again.
    void OnEnable() override;
    void OnDisable() override;

    RectOffset padding;
    UIAlignment childAlignment = UIAlignment::UpperLeft;

    /// Places the children now (the canvas calls it in every layout pass).
    virtual void Arrange() = 0;

protected:
    /// Active children that have a rect, in sibling order.
    void CollectChildren(std::vector<RectTransform*>& out) const;
    /// Puts a child's edge at `position` from the group's top (y) or left (x), optionally sizing it.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
    /// Where content of `requiredSpace` (padding excluded) starts along an axis for the alignment.
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const { return AnchorFractions(childAlignment)[axis]; }
    glm::vec2 OwnSize() const;

    std::vector<RectTransform*> children_;
};

}  // namespace holdout
