// Layout groups and the aspect fitter place children where they say, and follow changes.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

using namespace holdout;
using namespace holdout::testing;

namespace {

/// A child's rect in its parent's rect space, measured from the parent's bottom-left corner.
Rect InParent(RectTransform* child) {
    // The local position places the child's pivot, own.x leads from there to its left edge, and
    // subtracting parent.x moves the origin to the parent's corner. For the first grid cell below
    // that is -120 - 50 + 500 = 330. Scale and rotation are not taken into account.
    Rect parent = child->ParentRect()->GetRect();
    Rect own = child->GetRect();
    glm::vec2 local(child->GetNode()->LocalPosition());
    return Rect{local.x + own.x - parent.x, local.y + own.y - parent.y, own.width, own.height};
}

class LayoutTest : public UITest {
protected:
    LayoutTest() { canvas = ScreenCanvas(); }
    // Groups are centred on the canvas by default, so several in one test overlap unless they are
    // moved.
    RectTransform* Group(glm::vec2 size) { return Element("Group", canvas->GetNode(), {.size = size}); }
    // The returned order is the creation order, which is also the order the groups place them in.
    // The size matters only where the group leaves it alone; the grid replaces it with cellSize.
    std::vector<RectTransform*> Children(RectTransform* group, int count, glm::vec2 size = {50, 50}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Element(("Child" + std::to_string(i)).c_str(), group->GetNode(), {.size = size}));
        return out;
    }
    Canvas* canvas;
};

}  // namespace

TEST_F(LayoutTest, GridKeepsItsBottomPaddingAndSpacing) {
    RectTransform* group = Group({1000, 400});
    auto* grid = Add<GridLayoutGroup>(group);
    grid->cellSize = {100, 100};
    grid->spacing = {20, 10};
    grid->padding = {.left = 10, .right = 10, .top = 0, .bottom = 30};
    grid->childAlignment = UIAlignment::LowerCenter;
    auto kids = Children(group, 3);
    Step();
    // Three cells side by side: 340 wide, centred in the 980 between the side paddings.
    EXPECT_EQ(InParent(kids[0]), (Rect{330, 30, 100, 100}));
    // The free space is 980 - 340 = 640; half of it plus the left padding puts the first cell at
    // 330, and each next one is 100 + 20 further right.
    EXPECT_EQ(InParent(kids[1]), (Rect{450, 30, 100, 100}));
    EXPECT_EQ(InParent(kids[2]), (Rect{570, 30, 100, 100}));

    // With a fixed two columns the rows stack upward from the bottom padding, 10 apart.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = UIAlignment::LowerLeft;
    Step();
    // Three children in two columns need two rows. The first row is the upper one even with a
    // lower alignment: 30 + 100 + 10 = 140, while the leftover child sits on the padding at 30.
    EXPECT_EQ(InParent(kids[0]), (Rect{10, 140, 100, 100}));
    EXPECT_EQ(InParent(kids[1]), (Rect{130, 140, 100, 100}));
    EXPECT_EQ(InParent(kids[2]), (Rect{10, 30, 100, 100}));
}

TEST_F(LayoutTest, GridSkipsInactiveChildrenAndFollowsActivation) {
    RectTransform* group = Group({1000, 200});
    auto* grid = Add<GridLayoutGroup>(group);
    grid->cellSize = {100, 100};
    grid->spacing = {10, 0};
    auto kids = Children(group, 3);
    kids[0]->GetNode()->SetActive(false);
    Step();
    // The inactive child leaves no gap: the second child takes the first cell and the third
    // follows at 100 + 10.
    EXPECT_EQ(InParent(kids[1]).x, 0);
    EXPECT_EQ(InParent(kids[2]).x, 110);
    EXPECT_EQ(InParent(kids[2]).y, 100);  // the top row of a 200 tall group
    kids[0]->GetNode()->SetActive(true);
    Step();
    EXPECT_EQ(InParent(kids[0]).x, 0);
    // The reactivated child gets its old place back by sibling order, which pushes the third child
    // to 2 x 110.
    EXPECT_EQ(InParent(kids[2]).x, 220);
}

TEST_F(LayoutTest, RowsAndColumnsPlaceChildrenWithSpacingAndAlignment) {
    RectTransform* row = Group({400, 100});
    auto* h = Add<HorizontalLayoutGroup>(row);
    h->spacing = 10;
    h->padding = {.left = 5, .right = 5, .top = 5, .bottom = 5};
    h->childAlignment = UIAlignment::MiddleRight;
    auto kids = Children(row, 3, {50, 40});
    Step();
    // 170 of content pushed against the right padding, centred vertically.
    EXPECT_EQ(InParent(kids[0]), (Rect{225, 30, 50, 40}));
    // The content ends at 400 - 5 = 395, so the last child starts at 345 and the first at 395 -
    // 170 = 225. Vertically, 5 + (90 - 40) / 2 gives 30.
    EXPECT_EQ(InParent(kids[2]), (Rect{345, 30, 50, 40}));

    // Controlled and expanded, the children share the inner space.
    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandWidth = h->childForceExpandHeight = true;
    Step();
    // The inner width is 390 and two gaps take 20, which leaves about 123.33 for each child. The
    // division is not exact, hence the tolerances below.
    float width = (390.f - 20.f) / 3.f;
    EXPECT_NEAR(InParent(kids[0]).x, 5, 1e-3);
    EXPECT_NEAR(InParent(kids[1]).x, 5 + width + 10, 1e-3);
    EXPECT_NEAR(InParent(kids[1]).width, width, 1e-3);
    EXPECT_NEAR(InParent(kids[1]).height, 90, 1e-3);

    RectTransform* column = Group({100, 400});
    // Moves the column clear of the row. The expected rects are unaffected, as they are measured
    // within the parent.
    column->SetAnchoredPosition({300, 0});
    auto* v = Add<VerticalLayoutGroup>(column);
    v->spacing = 20;
    v->childAlignment = UIAlignment::UpperCenter;
    auto cells = Children(column, 2, {60, 60});
    Step();
    // A column fills from the top: 400 - 60 = 340, then 340 - 20 - 60 = 260. Horizontally, (100 -
    // 60) / 2 gives 20.
    EXPECT_EQ(InParent(cells[0]), (Rect{20, 340, 60, 60}));
    EXPECT_EQ(InParent(cells[1]), (Rect{20, 260, 60, 60}));
}

TEST_F(LayoutTest, AspectFitterKeepsItsRatio) {
    struct Case {
        AspectRatioFitter::Mode mode;
        glm::vec2 parent, own, expected;
    };
    using M = AspectRatioFitter::Mode;
    // With a ratio of 1 each result is a square. In a 400 x 200 parent, fitting takes the shorter
    // side and enveloping the longer, while the other two modes copy the child's own width or
    // height and ignore the parent.
    for (const Case& c : {Case{M::FitInParent, {400, 200}, {10, 10}, {200, 200}},
                          Case{M::EnvelopeParent, {400, 200}, {10, 10}, {400, 400}},
                          Case{M::WidthControlsHeight, {400, 200}, {300, 10}, {300, 300}},
                          Case{M::HeightControlsWidth, {400, 200}, {10, 50}, {50, 50}}}) {
        RectTransform* parent = Group(c.parent);
        RectTransform* child = Element("Fitted", parent->GetNode(), {.size = c.own});
        auto* fitter = Add<AspectRatioFitter>(child);
        fitter->aspectMode = c.mode;
        fitter->aspectRatio = 1.f;
        Step();
        EXPECT_EQ(child->Size(), c.expected) << static_cast<int>(c.mode);
        // The rect's centre is relative to the child's pivot, so adding the local position gives
        // its offset from the parent's pivot, here the parent's centre. Zero means the fitted
        // child is centred.
        EXPECT_EQ(child->GetRect().Center() + glm::vec2(child->GetNode()->LocalPosition()), glm::vec2(0.f));
    }
}
