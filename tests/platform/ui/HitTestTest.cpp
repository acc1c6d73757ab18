// Hit testing through anchors, pivots, local scale and the screen canvas's scaling.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "platform/ui/Image.h"

using namespace holdout;
using namespace holdout::testing;

namespace {

struct HitCase {
    int screenWidth, screenHeight;
    glm::vec2 point;
    const char* expected;  // the element hit, or "" for none
};

class HitTest : public UITest, public ::testing::WithParamInterface<HitCase> {};

}  // namespace

TEST_P(HitTest, PointsLandOnTheElementsTheyAreDrawnOver) {
    const HitCase& c = GetParam();
    Node* root = ScreenCanvas(c.screenWidth, c.screenHeight)->GetNode();
    // On a canvas of 1080 x 1920 units:
    //   Corner: anchored and pivoted at the top-right, 30 units in, 300 x 150.
    //   Bar:    stretched along the bottom edge with 60 units either side, 180 tall, 60 up.
    //   Scaled: anchored at the centre, pivot bottom-left, 150 x 150 at local scale 2.
    Add<Image>(Element("Corner", root,
                       {.anchorMin = {1, 1},
                        .anchorMax = {1, 1},
                        .pivot = {1, 1},
                        .position = {-30, -30},
                        .size = {300, 150}}));
    Add<Image>(Element("Bar", root,
                       {.anchorMin = {0, 0},
                        .anchorMax = {1, 0},
                        .pivot = {0.5f, 0},
                        .position = {0, 60},
                        .size = {-120, 180}}));
    RectTransform* scaled = Element("Scaled", root, {.pivot = {0, 0}, .size = {150, 150}});
    scaled->SetLocalScale(glm::vec3(2.f));
    Add<Image>(scaled);
    Step();
    Graphic* hit = ui.Raycast(c.point);
    EXPECT_EQ(hit ? hit->GetNode()->Name() : std::string(), c.expected);
}

// At 720 x 1280 the canvas scale is exactly 2/3: Corner covers x 500..700, y 1160..1260; Bar
// x 40..680, y 40..160; Scaled x 360..560, y 640..840. At 1080 x 2400 the scale is sqrt(1.25):
// Corner covers x 711.1..1046.5, y 2198.8..2366.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(HitCase{720, 1280, {502, 1162}, "Corner"}, HitCase{720, 1280, {698, 1258}, "Corner"},
                      HitCase{720, 1280, {498, 1200}, ""}, HitCase{720, 1280, {702, 1200}, ""},
                      HitCase{720, 1280, {600, 1262}, ""}, HitCase{720, 1280, {42, 42}, "Bar"},
                      HitCase{720, 1280, {678, 158}, "Bar"}, HitCase{720, 1280, {38, 100}, ""},
                      HitCase{720, 1280, {360, 162}, ""}, HitCase{720, 1280, {362, 642}, "Scaled"},
                      HitCase{720, 1280, {558, 838}, "Scaled"}, HitCase{720, 1280, {562, 700}, ""},
                      HitCase{720, 1280, {358, 700}, ""}, HitCase{1080, 2400, {713, 2200}, "Corner"},
                      HitCase{1080, 2400, {1044, 2364}, "Corner"}, HitCase{1080, 2400, {709, 2300}, ""},
                      HitCase{1080, 2400, {1048, 2300}, ""}, HitCase{1080, 2400, {900, 2368}, ""}));

TEST_F(UITest, PointerIsOverTheUIOnlyOverAnEnabledRaycastTarget) {
    Canvas* canvas = ScreenCanvas();
    RectTransform* target = Element("Target", canvas->GetNode(), {.position = {0, 300}, .size = {200, 200}});
    auto* image = Add<Image>(target);
    RectTransform* decor = Element("Decor", canvas->GetNode(), {.position = {0, -300}, .size = {200, 200}});
    Add<Image>(decor)->raycastTarget = false;

    struct Probe {
        glm::vec2 point;
        bool over;
    };
    auto check = [&](std::initializer_list<Probe> probes) {
        for (const Probe& p : probes) {
            input.MoveTo(p.point);
            Step();
            EXPECT_EQ(Input::IsPointerOverUI(), p.over) << p.point.x << "," << p.point.y;
            EXPECT_EQ(Input::IsPointerOverUI(0), p.over);
            EXPECT_FALSE(Input::IsPointerOverUI(1));
        }
    };
    check({{{540, 1260}, true}, {{540, 660}, false}, {{100, 100}, false}});
    image->SetEnabled(false);
    check({{{540, 1260}, false}});
    image->SetEnabled(true);
    target->GetNode()->SetActive(false);
    check({{{540, 1260}, false}});
}

TEST_F(UITest, HandSetLocalPositionsAndParentResizesKeepTheLayoutConsistent) {
    Canvas* canvas = ScreenCanvas();
    RectTransform* panel = Element("Panel", canvas->GetNode(), {.size = {400, 400}});
    RectTransform* child =
        Element("Child", panel->GetNode(),
                {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {50, 50}});
    EXPECT_EQ(glm::vec2(child->GetNode()->LocalPosition()), glm::vec2(200, 200));
    // Growing the parent keeps the child at its top-right corner.
    panel->SetSizeDelta({600, 400});
    EXPECT_EQ(glm::vec2(child->GetNode()->LocalPosition()), glm::vec2(300, 200));
    // Moving the node by hand moves the anchored position with it.
    child->GetNode()->SetLocalPosition({280, 190, 0});
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-20, -10));
    // Reparenting that keeps local values keeps the anchored position in the new parent.
    RectTransform* other = Element("Other", canvas->GetNode(), {.size = {100, 100}});
    child->GetNode()->SetParent(other->GetNode(), false);
    Step();
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-20, -10));
    EXPECT_EQ(glm::vec2(child->GetNode()->LocalPosition()), glm::vec2(30, 40));
    // In a screen canvas world space is screen pixels.
    EXPECT_EQ(glm::vec2(other->GetNode()->Position()), glm::vec2(540, 960));
}

TEST_F(UITest, WorldToCanvasPlacesAChildOverTheProjectedPoint) {
    Canvas* canvas = ScreenCanvas(720, 1280);
    Step();
    auto toViewport = [](const glm::vec3& world) { return glm::vec3(world.x, world.y, 10.f); };
    glm::vec2 anchored = WorldToCanvas(*canvas, {0.75f, 0.25f, 3.f}, toViewport);
    EXPECT_NEAR(anchored.x, 270.f, 1e-3);
    EXPECT_NEAR(anchored.y, -480.f, 1e-3);
    RectTransform* splash = Element("Splash", canvas->GetNode(), {.size = {10, 10}});
    splash->SetAnchoredPosition(anchored);
    EXPECT_NEAR(splash->GetNode()->Position().x, 540.f, 1e-3);
    EXPECT_NEAR(splash->GetNode()->Position().y, 320.f, 1e-3);
}

// A world canvas (a panel above a station) is hit where its rect appears on screen, through its
// node's placement, scale and tilt. Here the camera looks along +z with 100 pixels per metre.
TEST_F(UITest, WorldCanvasIsHitWhereItsTiltedRectAppearsOnScreen) {
    Canvas* canvas = ScreenCanvas();
    canvas->GetNode()->SetActive(false);
    RectTransform* panel = CreateUIElement("Panel", nullptr);
    auto* world = Add<Canvas>(panel);
    world->renderMode = RenderMode::WorldSpace;
    panel->SetSizeDelta({200, 100});
    Node* node = panel->GetNode();
    node->SetPosition({1.f, 2.f, 5.f});
    node->SetLocalScale(glm::vec3(0.01f));
    node->SetLocalEulerAngles({60.f, 0.f, 0.f});
    Add<Image>(Element("Bar", node, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}));
    Add<Image>(
        Element("Icon", node,
                {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {50, 100}}));
    Step();

    auto hitName = [&](glm::vec2 p) {
        Graphic* hit = ui.Raycast(p);
        return hit ? hit->GetNode()->Name() : std::string();
    };
    // No projection yet: a world canvas takes no pointer.
    EXPECT_EQ(hitName({640, 1160}), "");
    ui.SetWorldToScreen(
        [](const glm::vec3& w) { return glm::vec3(540.f + 100.f * w.x, 960.f + 100.f * w.y, w.z); });
    // 2 m wide (x 540..740); 1 m tall tilted by 60 degrees shows 0.5 m (y 1135..1185).
    struct Probe {
        glm::vec2 point;
        const char* expected;
    };
    for (const Probe& p : {Probe{{545, 1160}, "Icon"}, Probe{{588, 1182}, "Icon"}, Probe{{700, 1160}, "Bar"},
                           Probe{{738, 1137}, "Bar"}, Probe{{700, 1190}, ""}, Probe{{700, 1130}, ""},
                           Probe{{535, 1160}, ""}, Probe{{745, 1160}, ""}})
        EXPECT_EQ(hitName(p.point), p.expected) << p.point.x << "," << p.point.y;
    // Behind the camera nothing is hit.
    node->SetPosition({1.f, 2.f, -5.f});
    Step();
    EXPECT_EQ(hitName({700, 1160}), "");
}

// Overlapping canvases: screen canvases over world ones, a higher sort order over a lower one, and
// between equals the one enabled later.
TEST_F(UITest, OverlappingCanvasesAreHitInTheOrderTheyAreDrawnOver) {
    auto canvasWithBox = [&](const char* name, int sortOrder, RenderMode mode) {
        RectTransform* root = CreateUIElement(name, nullptr);
        auto* c = Add<Canvas>(root);
        c->renderMode = mode;
        c->sortOrder = sortOrder;
        Add<Image>(Element((std::string(name) + "Box").c_str(), root->GetNode(), {.size = {400, 400}}));
        return c;
    };
    input.SetScreenSize(1080, 1920);
    Input::SetScreenSize(1080, 1920);
    Canvas* world = canvasWithBox("World", 9, RenderMode::WorldSpace);
    world->GetNode()->SetPosition({0.f, 0.f, 5.f});
    ui.SetWorldToScreen([](const glm::vec3& w) { return glm::vec3(540.f + w.x, 960.f + w.y, w.z); });
    Canvas* high = canvasWithBox("High", 2, RenderMode::ScreenSpace);
    canvasWithBox("LowFirst", 1, RenderMode::ScreenSpace);
    canvasWithBox("LowSecond", 1, RenderMode::ScreenSpace);
    Step();
    auto hitName = [&] {
        Graphic* hit = ui.Raycast({540, 960});
        return hit ? hit->GetNode()->Name() : std::string();
    };
    EXPECT_EQ(hitName(), "HighBox");
    high->SetEnabled(false);
    EXPECT_EQ(hitName(), "LowSecondBox");
    const std::vector<Canvas*> all = Canvas::All();  // switching one off leaves the list
    for (Canvas* c : all)
        if (c != world) c->GetNode()->SetActive(false);
    EXPECT_EQ(hitName(), "WorldBox");
}
