// What a player sees of meshes: where they are drawn, their colours, visibility, batching, shadows.
#include <stb/stb_image.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/Screen.h"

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
    AddCamera({0, 120, -30}, {0, 0, 0});
    Material* m = OwnMaterial(ShaderKind::Lit, {0.8f, 0.7f, 0.3f, 1.f});
    for (int i = 0; i < 2000; ++i) AddBox({(i % 50) - 25.f, 0.5f, (i / 50) - 20.f}, m, glm::vec3(0.6f));
    Step();
    const RenderStats& s = renderer->Stats();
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

TEST_F(RenderTest, BoxesOutsideTheViewAreCulled) {
    AddCamera({0, 5, -10}, {0, 0, 0});
    Material* m = OwnMaterial(ShaderKind::Lit, {1, 1, 1, 1});
    AddBox({0, 0, 0}, m);
    AddBox({0, 0, -30}, m);   // behind the camera
    AddBox({200, 0, 0}, m);   // far to the side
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
    Camera* cam = AddCamera({0, 14, -10}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1.f});
    // The sun shines straight down the z axis at a slant, so the shadow falls toward +z.
    Node* sun = AddNode("Sun");
    sun->SetEulerAngles({45, 0, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    light->shadowStrength = 1.f;
    auto* ground = AddNode("Ground")->AddComponent<MeshRenderer>();
    PrimitiveShape plane;
    plane.kind = PrimitiveKind::Plane;
    plane.size = glm::vec3(30, 0, 30);
    ground->SetShape(plane);
    ground->SetSharedMaterial(OwnMaterial(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1.f}));
    AddBox({0, 2, 0}, OwnMaterial(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1}), {1, 4, 1});
    Step();
    glm::vec4 shadowed = PixelAt(cam->WorldToScreenPoint({0, 0, 2.5f}));
    glm::vec4 lit = PixelAt(cam->WorldToScreenPoint({4, 0, 2.5f}));
    EXPECT_LT(shadowed.r, lit.r * 0.8f) << glm::to_string(shadowed) << " vs " << glm::to_string(lit);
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
    auto path = std::filesystem::temp_directory_path() / "holdout-render-screenshot.png";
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
