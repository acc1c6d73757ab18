// Text layout: glyph quads stay inside the text's rect, aligned and wrapped as asked.
#include <gtest/gtest.h>

#include "DrawListSupport.h"
#include "UITestSupport.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFont.h"

using namespace holdout;
using namespace holdout::testing;

namespace {

struct Box {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    void Add(glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
};

class TextTest : public UITest {
protected:
    TextTest() {
        canvas = ScreenCanvas();
        // x 340..740, y 860..1060 on the reference screen.
        rt = Element("Label", canvas->GetNode(), {.size = {400, 200}});
        text = Add<Text>(rt);
        text->fontSize = 40;
    }
    /// Every glyph quad drawn, as screen-pixel boxes.
    std::vector<Box> Quads() {
        std::vector<Box> out;
        const UIDrawList& list = ui.BuildDrawList();
        for (size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
            Box b;
            for (size_t k = 0; k < 4; ++k) b.Add(glm::vec2(list.vertices[i + k].position));
            out.push_back(b);
        }
        return out;
    }
    Canvas* canvas;
    RectTransform* rt;
    Text* text;
};

}  // namespace

TEST_F(TextTest, GlyphQuadsLieInsideTheRectForEveryAlignment) {
    ASSERT_NE(UIFont::Default(), nullptr);
    text->text = "Holdout 42";
    for (int a = 0; a <= 8; ++a) {
        text->alignment = static_cast<UIAlignment>(a);
        auto quads = Quads();
        ASSERT_EQ(quads.size(), 9u) << a;  // the space has no pixels
        Box all;
        for (const Box& q : quads) {
            all.Add(q.lo);
            all.Add(q.hi);
        }
        EXPECT_GE(all.lo.x, 340.f) << a;
        EXPECT_LE(all.hi.x, 740.f) << a;
        EXPECT_GE(all.lo.y, 860.f) << a;
        EXPECT_LE(all.hi.y, 1060.f) << a;
        glm::vec2 f = AnchorFractions(text->alignment);
        // The block hugs the side the alignment names: within a few pixels of that edge.
        float slackX = 400.f - (all.hi.x - all.lo.x), slackY = 200.f - (all.hi.y - all.lo.y);
        EXPECT_NEAR(all.lo.x - 340.f, slackX * f.x, 8.f) << a;
        EXPECT_NEAR(1060.f - all.hi.y, slackY * f.y, 16.f) << a;
    }
    // Quads follow the reading order left to right.
    auto quads = Quads();
    for (size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].lo.x, quads[i - 1].lo.x);
}

TEST_F(TextTest, LongTextWrapsAtSpacesIntoLinesThatFitTheWidth) {
    text->text = "tap to start the day and build the walls";
    text->alignment = UIAlignment::UpperCenter;
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 32u);
    float lowest = 1e9f;
    for (const Box& q : quads) {
        EXPECT_GE(q.lo.x, 340.f);
        EXPECT_LE(q.hi.x, 740.f);
        lowest = std::min(lowest, q.lo.y);
    }
    // More than one line: the text reaches below a single line's height.
    EXPECT_LT(lowest, 1060.f - UIFont::Default()->LineHeight(40.f));

    text->wrap = false;
    Box all;
    for (const Box& q : Quads()) {
        all.Add(q.lo);
        all.Add(q.hi);
    }
    EXPECT_GT(all.hi.x - all.lo.x, 400.f);
}

TEST_F(TextTest, HiddenTextDrawsNothingAndTextIsNotARaycastTargetByDefault) {
    text->text = "MAXED";
    EXPECT_FALSE(Quads().empty());
    text->SetEnabled(false);
    EXPECT_TRUE(Quads().empty());
    text->SetEnabled(true);
    EXPECT_EQ(ui.Raycast({540, 960}), nullptr);
}
