/*
 * Gathers a node's active child rects, works out where a block of content starts, and writes each
 * child's anchors, size and position. Offsets come in from the group's top-left with y downward
 * and leave as y-up anchored positions. Enabling or disabling a group marks its canvas dirty, so
 * the next layout visits the tree again.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void RectOffset::Describe(Schema<RectOffset>& s) {
    s.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Describe(Schema<LayoutGroup>& s) {
    s.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (const auto& child : GetNode()->Children()) {
        if (child->IsDestroyed() || !child->ActiveInHierarchy()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
}

void LayoutGroup::OnEnable() {
    Canvas::MarkLayoutDirty(*GetNode());
}

void LayoutGroup::OnDisable() {
    Canvas::MarkLayoutDirty(*GetNode());
}

glm::vec2 LayoutGroup::OwnSize() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->Size() : glm::vec2(0.f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
    glm::vec2 delta = child.SizeDelta();
    // The size delta equals the real size only while both anchors coincide, so a stretched child
    // is rewritten even when the numbers match.
    if (delta[axis] != size || child.AnchorMin()[axis] != child.AnchorMax()[axis]) {
        delta[axis] = size;
        // Anchors first so the size applies to a collapsed span.
        glm::vec2 lo = child.AnchorMin(), hi = child.AnchorMax();
        lo[axis] = hi[axis] = axis == 0 ? 0.f : 1.f;
        child.SetAnchors(lo, hi);
        child.SetSizeDelta(delta);
    }
    SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
    float anchor = axis == 0 ? 0.f : 1.f;
    if (child.AnchorMin()[axis] != anchor || child.AnchorMax()[axis] != anchor) {
        // Collapse the anchors to the top-left, keeping the child's size.
        float size = child.Size()[axis];
        // The size was read before the anchors move because it depends on their span: stretched
        // across a 300 wide parent with delta -20, the child keeps 280.
        glm::vec2 lo = child.AnchorMin(), hi = child.AnchorMax();
        lo[axis] = hi[axis] = anchor;
        child.SetAnchors(lo, hi);
        glm::vec2 delta = child.SizeDelta();
        delta[axis] = size;
        child.SetSizeDelta(delta);
    }
    float size = child.SizeDelta()[axis];
    float pivot = child.Pivot()[axis];
    glm::vec2 p = child.AnchoredPosition();
    // With y position 10, size 40 and pivot 0.5, the result is -10 - 20 = -30.
    p[axis] = axis == 0 ? position + size * pivot : -position - size * (1.f - pivot);
    if (p != child.AnchoredPosition()) child.SetAnchoredPosition(p);
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float required = requiredSpace + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // Width 300, padding 10 + 10 and content 200 leave 80; alignment 0.5 starts at 10 + 40 = 50.
    // Oversized content gives a negative surplus, which can move the start before the padding.
    float surplus = OwnSize()[axis] - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

}  // namespace holdout
