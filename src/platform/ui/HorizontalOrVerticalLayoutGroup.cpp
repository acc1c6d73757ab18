/*
 * Lays children out in a row or a column by handling width and height in turn. Arrange gathers the
 * children once, and ArrangeAxis then either lines them up one after another or, on the other
 * axis, fits each by itself. Both ways start from the sizes ChildSizes reports and finish in
 * SetChildAlongAxis, which sets a child's size only when the group controls that axis.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void HorizontalOrVerticalLayoutGroup::Describe(Schema<HorizontalOrVerticalLayoutGroup>& s) {
    s.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s{0, 0, 0};
    if (!control) {
        // Minimum and preferred are equal here, so a child that keeps its own size is not squeezed
        // when space runs short.
        s.min = s.preferred = child.SizeDelta()[axis];
    } else {
        // Read in place: the layout runs every frame and must not allocate.
        for (const auto& c : child.GetNode()->Components()) {
            auto* g = ComponentCast<Graphic>(c.get());
            if (g && !g->IsDestroyed() && g->IsActiveAndEnabled())
                s.preferred = std::max(s.preferred, g->PreferredSize()[axis]);
        }
    }
    // A weight of 1 for each child makes the force-expand shares equal.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    CollectChildren(children_);
    // Widths are settled first, so a preferred height that depends on the width is read after the
    // width is set.
    ArrangeAxis(0);
    ArrangeAxis(1);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis) {
    const float size = OwnSize()[axis];
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float align = AlignmentOnAxis(axis);
    const bool acrossRows = vertical_ != (axis == 1);

    if (acrossRows) {
        float inner = size - pad;
        for (RectTransform* child : children_) {
            Sizes s = ChildSizes(*child, axis);
            // With size 200, padding 20 and a controlled child preferring 50, the child gets 50,
            // or 180 with force expand. The max with s.min keeps the upper bound from falling
            // below the lower one, which std::clamp requires.
            float required = std::clamp(
                inner, s.min, s.flexible > 0 ? std::max(size, s.min) : std::max(s.preferred, s.min));
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->SizeDelta()[axis]) * align);
        }
        return;
    }

    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    for (RectTransform* child : children_) {
        Sizes s = ChildSizes(*child, axis);
        totalMin += s.min + spacing;
        totalPreferred += s.preferred + spacing;
        totalFlexible += s.flexible;
    }
    if (!children_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);

    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    // Space beyond the preferred total goes to the flexible children; if there are none, the whole
    // block is shifted by the alignment.
    float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0)
            pos = StartOffset(axis, totalPreferred - pad);
        else
            perFlexible = surplus / totalFlexible;
    }
    float minToPreferred = 0;
    // Two controlled children preferring 100 each, with spacing 10 in a width of 110, give (110 -
    // 10) / (210 - 10) = 0.5, so each gets 50. The test above avoids dividing by zero.
    if (totalMin != totalPreferred)
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.f, 1.f);

    for (RectTransform* child : children_) {
        Sizes s = ChildSizes(*child, axis);
        // This is the child's slot; a child that keeps its own size is aligned inside it.
        float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - child->SizeDelta()[axis]) * align);
        pos += childSize + spacing;
    }
}

}  // namespace holdout
