// Rows and columns: children side by side along one axis with spacing between them, aligned
// (and optionally sized) across the other. Without size control a child keeps its own size;
// with it, a child gets its preferred size (an image's sprite, a text's extent), and force
// expand shares the space that is left among the children.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace holdout {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Schema<HorizontalOrVerticalLayoutGroup>& s);

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(RectTransform& child, int axis) const;
    void ArrangeAxis(int axis);

    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Describe(Schema<HorizontalLayoutGroup>& s) { s.Base<HorizontalOrVerticalLayoutGroup>(); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Describe(Schema<VerticalLayoutGroup>& s) { s.Base<HorizontalOrVerticalLayoutGroup>(); }
};

}  // namespace holdout
