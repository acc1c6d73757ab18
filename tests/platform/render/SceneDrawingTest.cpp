// What a player sees of meshes: where they are drawn, their colours, visibility, batching, shadows.
#include <stb/stb_image.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/Screen.h"
#include "support/TestFolder.h"

using namespace holdout;
using namespace holdout::testing;

TEST_F(RenderTest, ARedBoxShowsWhereTheCameraProjectsItAndTheBackgroundElsewhere) {
    const glm::vec4 clear(0.2f, 0.3f, 0.6f, 1.f);
    Camera* cam = AddCamera({3, 6, -9}, {0, 0, 0}, clear);
    Material* red = OwnMaterial(ShaderKind::Lit, {0.9f, 0.1f, 0.1f, 1.f});
    AddBox({2, 0.5f, 1}, red);
    Step();
    glm::vec3 centre = cam->WorldToScreenPoint({2, 0.5f, 1});
    EXPECT_TRUE(Reddish(PixelAt(centre))) << glm::to_string(PixelAt(centre));
    // The box sits right of the screen centre: +x of the world is right on screen.
    EXPECT_GT(centre.x, Screen::Width() * 0.5f);
    for (glm::vec3 far : {glm::vec3(5, 5, 0), glm::vec3(535, 955, 0), glm::vec3(270, 50, 0)})
        EXPECT_TRUE(Near(PixelAt(far), clear)) << glm::to_string(PixelAt(far));
}

TEST_F(RenderTest, DeactivatingTheNodeOrDisablingTheRendererHidesTheBox) {
    const glm::vec4 clear(0.2f, 0.3f, 0.6f, 1.f);
    Camera* cam = AddCamera({0, 4, -8}, {0, 0, 0}, clear);
    MeshRenderer* box = AddBox({0, 0, 0}, OwnMaterial(ShaderKind::Unlit, {0, 1, 0, 1}));
    glm::vec3 at = cam->WorldToScreenPoint({0, 0, 0});
    Step();
    EXPECT_TRUE(Greenish(PixelAt(at)));
    box->GetNode()->SetActive(false);
    Step();
    EXPECT_TRUE(Near(PixelAt(at), clear));
    box->GetNode()->SetActive(true);
    box->SetEnabled(false);
    Step();
    EXPECT_TRUE(Near(PixelAt(at), clear));
    box->SetEnabled(true);
    Step();
    EXPECT_TRUE(Greenish(PixelAt(at)));
}

TEST_F(RenderTest, TwoThousandEqualBoxesDrawInAHandfulOfCalls) {
    // High enough that the narrow portrait view takes in the whole 50 x 40 m field.
    AddCamera({0, 150, -30}, {0, 0, 0});
    Material* m = OwnMaterial(ShaderKind::Lit, {0.8f, 0.7f, 0.3f, 1.f});
    for (int i = 0; i < 2000; ++i) AddBox({(i % 50) - 25.f, 0.5f, (i / 50) - 20.f}, m, glm::vec3(0.6f));
    Step();
    const RenderStats& s = renderer->Stats();
    EXPECT_EQ(s.culledRenderers, 0);
    EXPECT_EQ(s.instances, 2000);
    EXPECT_LE(s.drawCalls, 4) << "shadow " << s.shadowDrawCalls;
    // Property-block colours travel per instance, so tinted boxes stay in the same batch.
    int tinted = 0;
    for (Renderable* r : Renderable::Live()) {
        if (tinted++ % 3) continue;
        MaterialPropertyBlock b;
        b.SetColor("_Color", glm::vec4(0.2f, 0.9f, 0.2f, 1.f));
        r->SetPropertyBlock(b);
    }
    Step();
    EXPECT_LE(renderer->Stats().drawCalls, 4);
}

// Trees and rocks are shapes of a few kinds in many sizes: each kind draws in one batch whatever
// the sizes, and a shape keeps its size, colour and lighting on screen.
TEST_F(RenderTest, ShapesOfOneKindInManySizesShareOneDraw) {
    const glm::vec4 clear(0.2f, 0.3f, 0.6f, 1.f);
    Camera* cam = AddCamera({0, 70, -25}, {0, 0, 0}, clear);
    Material* m = OwnMaterial(ShaderKind::Lit, {0.8f, 0.7f, 0.3f, 1.f});
    const PrimitiveKind kinds[] = {PrimitiveKind::Box, PrimitiveKind::Cylinder, PrimitiveKind::Cone,
                                   PrimitiveKind::Sphere};
    for (int i = 0; i < 40; ++i) {
        auto* r = AddNode("Shape", {(i % 8) * 3.f - 12.f, 0.5f, (i / 8) * 3.f - 6.f})->AddComponent<MeshRenderer>();
        PrimitiveShape s;
        s.kind = kinds[i % 4];
        s.size = glm::vec3(0.5f + 0.1f * i, 1.f + 0.05f * i, 0.8f);
        s.radius = 0.3f + 0.02f * i;
        s.height = 0.6f + 0.05f * i;
        s.segments = 7;
        r->SetShape(s);
        r->SetSharedMaterial(m);
    }
    // One wide flat box: its edge is where its size says.
    MeshRenderer* wide = AddBox({0, 0, 12}, OwnMaterial(ShaderKind::Unlit, {0, 1, 0, 1}), glm::vec3(8.f, 0.2f, 1.f));
    Step();
    const RenderStats& s = renderer->Stats();
    EXPECT_EQ(s.culledRenderers, 0);
    EXPECT_EQ(s.instances, 41);
    EXPECT_LE(s.drawCalls - s.shadowDrawCalls, 5) << "one draw per kind and material";
    EXPECT_LE(s.shadowDrawCalls, 5);
    EXPECT_TRUE(Greenish(PixelAt(cam->WorldToScreenPoint({3.4f, 0.1f, 12}))));
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint({4.6f, 0.1f, 12})), clear));
    EXPECT_EQ(wide->WorldBounds().extents.x, 4.f) << "the renderer's box is the shape's own";
}

TEST_F(RenderTest, BoxesOutsideTheViewAreCulled) {
    AddCamera({0, 5, -10}, {0, 0, 0});
    Material* m = OwnMaterial(ShaderKind::Lit, {1, 1, 1, 1});
    AddBox({0, 0, 0}, m);
    AddBox({0, 0, -30}, m);  // behind the camera
    AddBox({200, 0, 0}, m);  // far to the side
    Step();
    EXPECT_EQ(renderer->Stats().visibleRenderers, 1);
    EXPECT_EQ(renderer->Stats().culledRenderers, 2);
}

TEST_F(RenderTest, PerRendererColourAndMaterialCopiesLeaveTheSharedMaterialAlone) {
    Camera* cam = AddCamera({0, 4, -8}, {0, 0, 0});
    Material* shared = OwnMaterial(ShaderKind::Unlit, {1, 0, 0, 1});
    MeshRenderer* a = AddBox({-1.5f, 0, 0}, shared);
    MeshRenderer* b = AddBox({1.5f, 0, 0}, shared);
    b->GetMaterial()->SetColor(glm::vec4(0, 1, 0, 1));
    Step();
    EXPECT_TRUE(Reddish(PixelAt(cam->WorldToScreenPoint({-1.5f, 0, 0}))));
    EXPECT_TRUE(Greenish(PixelAt(cam->WorldToScreenPoint({1.5f, 0, 0}))));
    EXPECT_EQ(shared->Color(), glm::vec4(1, 0, 0, 1));
    MaterialPropertyBlock block;
    a->GetPropertyBlock(block);
    block.SetColor("_Color", glm::vec4(0, 1, 0, 1));
    a->SetPropertyBlock(block);
    Step();
    EXPECT_TRUE(Greenish(PixelAt(cam->WorldToScreenPoint({-1.5f, 0, 0}))));
}

TEST_F(RenderTest, ATallBoxCastsItsShadowOnTheGround) {
    Camera* cam = AddCamera({0, 20, -14}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1.f});
    // The sun shines down at 45 degrees toward +x, so the shadow falls across the view, to the
    // right of the box, where the box does not hide it from the camera.
    Node* sun = AddNode("Sun");
    sun->SetEulerAngles({45, 90, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    light->shadowStrength = 1.f;
    auto* ground = AddNode("Ground")->AddComponent<MeshRenderer>();
    PrimitiveShape plane;
    plane.kind = PrimitiveKind::Plane;
    plane.size = glm::vec3(30, 0, 30);
    ground->SetShape(plane);
    ground->SetSharedMaterial(OwnMaterial(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1.f}));
    MeshRenderer* box = AddBox({0, 1.5f, 0}, OwnMaterial(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1}), {1, 3, 1});
    // The 3 m box throws a 3 m shadow: x from 0.5 to 3.5.
    const glm::vec3 inShadow(2.f, 0, 0), litSide(-2.f, 0, 0), pastTheTip(4.2f, 0, 0);
    for (const glm::vec3& p : {inShadow, litSide, pastTheTip}) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        ASSERT_TRUE(s.x > 2 && s.x < Screen::Width() - 2 && s.y > 2 && s.y < Screen::Height() - 2)
            << glm::to_string(s);
    }
    Step();
    glm::vec4 shadowed = PixelAt(cam->WorldToScreenPoint(inShadow));
    glm::vec4 lit = PixelAt(cam->WorldToScreenPoint(litSide));
    glm::vec4 beyond = PixelAt(cam->WorldToScreenPoint(pastTheTip));
    EXPECT_LT(shadowed.r, lit.r * 0.8f) << glm::to_string(shadowed) << " vs " << glm::to_string(lit);
    EXPECT_TRUE(Near(beyond, lit)) << glm::to_string(beyond) << " vs " << glm::to_string(lit);
    // A renderer that casts no shadow leaves the ground lit.
    box->castShadows = false;
    Step();
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(inShadow)), lit));
}

TEST_F(RenderTest, AnOutlineRingsTheShapeOnlyWhileOn) {
    const glm::vec4 clear(0.1f, 0.1f, 0.1f, 1.f);
    Camera* cam = AddCamera({0, 0, -8}, {0, 0, 0}, clear);
    MeshRenderer* box = AddBox({0, 0, 0}, OwnMaterial(ShaderKind::Unlit, {0, 0, 1, 1}));
    auto* outline = box->GetNode()->AddComponent<OutlineHighlight>();
    outline->color = glm::vec4(1, 1, 0, 1);
    outline->width = 0.2f;
    // Just beyond the box's right face.
    glm::vec3 edge = cam->WorldToScreenPoint({0.58f, 0, -0.5f});
    Step();
    EXPECT_TRUE(Near(PixelAt(edge), clear));
    outline->SetOn(true);
    Step();
    EXPECT_TRUE(Near(PixelAt(edge), glm::vec4(1, 1, 0, 1), 0.1f)) << glm::to_string(PixelAt(edge));
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint({0, 0, -0.5f})), glm::vec4(0, 0, 1, 1), 0.1f));
}

TEST_F(RenderTest, AScreenshotOfASmallSceneIsAReadablePictureOfIt) {
    AddCamera({0, 8, -10}, {0, 0, 0}, {0.58f, 0.78f, 0.92f, 1.f});
    AddNode("Sun")->SetEulerAngles({50, -30, 0});
    AddBox({0, 0.5f, 0}, OwnMaterial(ShaderKind::Lit, {0.9f, 0.3f, 0.2f, 1}));
    AddBox({2, 0.5f, 1}, OwnMaterial(ShaderKind::Lit, {0.2f, 0.6f, 0.9f, 1}));
    auto path = holdout::testing::TestFolderPath("RenderTest.screenshot.png");
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    renderer->RequestScreenshot(path.string());
    Step();
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // The picture is the right way up: the sky colour fills the top row, boxes sit mid-screen.
    glm::vec4 top(img[0] / 255.f, img[1] / 255.f, img[2] / 255.f, 1.f);
    EXPECT_TRUE(Near(top, glm::vec4(0.58f, 0.78f, 0.92f, 1.f))) << glm::to_string(top);
    int distinct = 0;
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = img + i * 4;
        if (std::abs(p[0] - img[0]) + std::abs(p[1] - img[1]) + std::abs(p[2] - img[2]) > 30) ++distinct;
    }
    stbi_image_free(img);
    EXPECT_GT(distinct, 20);
    std::filesystem::remove(path);
}

TEST_F(RenderTest, FogFadesFarShapesTowardTheFogColourAndLeavesNearOnesAlone) {
    const glm::vec4 sky(0.6f, 0.7f, 0.9f, 1.f);
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1}, sky);
    cam->fogStart = 10.f;
    cam->fogEnd = 50.f;
    cam->fogMax = 0.8f;
    const glm::vec4 red(1, 0, 0, 1);
    Material* m = OwnMaterial(ShaderKind::Unlit, red);
    AddBox({-1, -1, 6}, m);                    // front face 5.5 m away: before the fog starts
    AddBox({0, 0, 31.5f}, m, glm::vec3(3.f));  // front face 30 m away: half way into the fog
    AddBox({0, 12, 84}, m, glm::vec3(8.f));    // front face 80 m away: past its end
    Step();
    struct Case {
        glm::vec3 face;
        float fog;
    };
    for (const Case& c : {Case{{-1, -1, 5.5f}, 0.f}, Case{{0, 0, 30.f}, 0.4f}, Case{{0, 12, 80.f}, 0.8f}}) {
        glm::vec4 seen = PixelAt(cam->WorldToScreenPoint(c.face));
        EXPECT_TRUE(Near(seen, glm::mix(red, sky, c.fog))) << glm::to_string(seen) << " fog " << c.fog;
    }
}

TEST_F(RenderTest, AGlowPassLightsTheShapeOnlyInsideItsScreenBoundAlongTheStripe) {
    Camera* cam = AddCamera({0, 0, -8}, {0, 0, 0}, {0, 0, 0, 1});
    const glm::vec4 grey(0.2f, 0.2f, 0.2f, 1.f);
    MeshRenderer* box = AddBox({0, 0, 0}, OwnMaterial(ShaderKind::Unlit, grey), glm::vec3(2.f));
    Images::SetAssetRoot(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
    Material* asset = Material::Find("GlowLine");
    Images::SetAssetRoot("");
    ASSERT_NE(asset, nullptr);
    std::unique_ptr<Material> glow = asset->Clone();
    box->AddMaterial(glow.get());
    // The glow's viewport rectangle is the box's, as a sweeping glow sets it each frame.
    Bounds b = box->WorldBounds();
    glm::vec2 lo(1.f), hi(0.f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 v = cam->WorldToViewportPoint(b.Corner(i));
        lo = glm::min(lo, glm::vec2(v));
        hi = glm::max(hi, glm::vec2(v));
    }
    const glm::vec3 centre(0, 0, -1), corner(0.8f, -0.8f, -1);
    Step();
    // A zero rectangle (the authored reset) shows nothing.
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(centre)), grey));
    glow->SetVector("_ScreenBound", glm::vec4(lo.x, hi.x, lo.y, hi.y));
    glow->SetTextureOffset("_GlowTex", glm::vec2(0.f));
    Step();
    // Half way through the sweep the bright band runs corner to corner through the middle.
    EXPECT_GT(PixelAt(cam->WorldToScreenPoint(centre)).r, grey.r + 0.4f);
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(corner)), grey, 0.05f));
    // At the sweep's start the band lies outside the rectangle.
    glow->SetTextureOffset("_GlowTex", glm::vec2(1.f, -1.f));
    Step();
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(centre)), grey, 0.05f));
    box->RemoveMaterial(glow.get());
}
