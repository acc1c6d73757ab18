// A canvas visits its whole tree only after a change: every kind of change still places the
// rects where a visit of the whole tree every frame would.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "UITestSupport.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Text.h"

using namespace holdout;
using namespace holdout::testing;

namespace {

/// A screen canvas with a bar of labels in a row and icons in a grid, a fitted badge and a loose
/// element, laid out.
class LayoutWorld : public UITest {
public:
    LayoutWorld() {
        canvas = ScreenCanvas();
        // A bar at the top: a row sized by its labels' text, and a grid of icons beside it.
        bar = Element("Bar", canvas->GetNode(), {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .size = {0, 200}});
        row = Element("Row", bar->GetNode(), {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}});
        auto* h = Add<HorizontalLayoutGroup>(row);
        h->spacing = 8;
        h->childControlWidth = true;
        for (const char* word : {"Wood", "Planks", "Stone"}) {
            RectTransform* label = Element(word, row->GetNode(), {.size = {10, 60}});
            auto* text = Add<Text>(label);
            text->fontSize = 40;
            text->text = word;
            labels.push_back(text);
        }
        grid = Element("Grid", bar->GetNode(), {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        auto* g = Add<GridLayoutGroup>(grid);
        g->cellSize = {80, 80};
        g->spacing = {10, 10};
        for (int i = 0; i < 5; ++i)
            icons.push_back(Element(("Icon" + std::to_string(i)).c_str(), grid->GetNode(), {.size = {10, 10}}));
        // A square badge that fits its parent, and a loose element placed by hand.
        badge = Element("Badge", icons[0]->GetNode(), {.size = {5, 5}});
        auto* fitter = Add<AspectRatioFitter>(badge);
        fitter->aspectMode = AspectRatioFitter::Mode::FitInParent;
        loose = Element("Loose", canvas->GetNode(),
                        {.anchorMin = {0.3f, 0.3f}, .anchorMax = {0.3f, 0.3f}, .position = {100, -300}, .size = {50, 50}});
        Step(3);
    }

    /// Every node's local position under the canvas, by path.
    void TestBody() override {}
    using UITest::Element;
    using UITest::input;
    using UITest::Step;

    std::map<std::string, glm::vec3> Places() const {
        std::map<std::string, glm::vec3> out;
        std::function<void(const Node&, const std::string&)> visit = [&](const Node& n, const std::string& path) {
            out[path] = n.LocalPosition();
            for (const auto& c : n.Children())
                if (!c->IsDestroyed()) visit(*c, path + "/" + c->Name());
        };
        visit(*canvas->GetNode(), "Canvas");
        return out;
    }

    Canvas* canvas;
    RectTransform *bar, *row, *grid, *badge, *loose;
    std::vector<Text*> labels;
    std::vector<RectTransform*> icons;
};

}  // namespace

TEST(LayoutChangeTest, EveryKindOfChangeIsLaidOutAsAWholeVisitWouldLayItOut) {
    struct Case {
        const char* name;
        std::function<void(LayoutWorld&)> change;
        /// A node that must have moved (by path), or null.
        const char* moves;
    };
    const Case cases[] = {
        {"a label's text", [](LayoutWorld& t) { t.labels[0]->text = "Wood and more wood"; },
         "Canvas/Bar/Row/Planks"},
        {"a label switched off", [](LayoutWorld& t) { t.labels[0]->GetNode()->SetActive(false); },
         "Canvas/Bar/Row/Planks"},
        {"an icon switched off", [](LayoutWorld& t) { t.icons[1]->GetNode()->SetActive(false); },
         "Canvas/Bar/Grid/Icon2"},
        {"an icon switched on again",
         [](LayoutWorld& t) {
             t.icons[1]->GetNode()->SetActive(false);
             t.Step();
             t.icons[1]->GetNode()->SetActive(true);
         },
         nullptr},
        {"the parent resized", [](LayoutWorld& t) { t.bar->SetSizeDelta({-400, 300}); }, "Canvas/Bar/Grid/Icon1"},
        {"the screen resized",
         [](LayoutWorld& t) {
             t.input.SetScreenSize(1920, 1080);
             Input::SetScreenSize(1920, 1080);
         },
         "Canvas/Bar"},
        {"an element in a group moved by hand",
         [](LayoutWorld& t) { t.icons[2]->GetNode()->SetLocalPosition({1, 2, 0}); }, nullptr},
        // The layout takes the position over as its own (the anchored position follows from it).
        {"a loose element moved by hand",
         [](LayoutWorld& t) { t.loose->GetNode()->SetLocalPosition({0.1f, 0.3f, 0}); }, "Canvas/Loose"},
        {"an element moved to another group",
         [](LayoutWorld& t) { t.icons[4]->GetNode()->SetParent(t.row->GetNode(), false); },
         "Canvas/Bar/Row/Icon4"},
        {"the children reordered", [](LayoutWorld& t) { t.icons[3]->GetNode()->SetSiblingIndex(0); },
         "Canvas/Bar/Grid/Icon3"},
        {"a group's settings", [](LayoutWorld& t) { t.grid->GetNode()->GetComponent<GridLayoutGroup>()->spacing = {40, 0}; },
         "Canvas/Bar/Grid/Icon1"},
        {"a group switched off and the children placed by hand",
         [](LayoutWorld& t) {
             t.grid->GetNode()->GetComponent<GridLayoutGroup>()->SetEnabled(false);
             t.icons[1]->SetAnchoredPosition({0, 0});
         },
         "Canvas/Bar/Grid/Icon1"},
        {"a child added", [](LayoutWorld& t) { t.Element("Icon5", t.grid->GetNode(), {.size = {10, 10}}); },
         nullptr},
        {"a child destroyed", [](LayoutWorld& t) { Destroy(t.icons[0]->GetNode()); },
         "Canvas/Bar/Grid/Icon1"},
        {"a fitter added", [](LayoutWorld& t) {
             auto* f = t.loose->GetNode()->AddComponent<AspectRatioFitter>();
             f->aspectMode = AspectRatioFitter::Mode::WidthControlsHeight;
             f->aspectRatio = 0.5f;
             t.loose->GetNode()->AddComponent<GridLayoutGroup>();
         }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutWorld t;
        const auto before = t.Places();
        c.change(t);
        t.Step(3);
        const auto after = t.Places();
        if (c.moves) {
            ASSERT_TRUE(after.count(c.moves)) << c.moves;
            EXPECT_NE(after.at(c.moves), before.count(c.moves) ? before.at(c.moves) : glm::vec3(-1.f)) << c.moves;
        }
        // A visit of every node now finds nothing left to place.
        Canvas::MarkAllLayoutsDirty();
        t.Step();
        EXPECT_EQ(t.Places(), after);
    }
}
