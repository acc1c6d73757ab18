// A small yard authored in JSON, loaded through the asset database as the game loads its world:
// a sun, a grass ground with a material asset, a player rig combined from shapes, and the follow
// camera's pose (14 m up, 10 m back, 40 degrees). What the player sees of it.
#include <stb/stb_image.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/log/Log.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Screen.h"

using namespace holdout;
using namespace holdout::testing;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

bool Bluish(const glm::vec4& c) {
    return c.b > 0.35f && c.b > c.r * 1.6f && c.b > c.g * 1.2f;
}
bool Grassy(const glm::vec4& c) {
    return c.g > 0.35f && c.g > c.r * 1.2f && c.g > c.b * 1.2f;
}

class AuthoredYard : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterRenderTypes();
        root = fs::temp_directory_path() / ("holdout-yard-" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write(root / "project.json", R"({ "scenes": ["Yard"] })");
        Write(root / "data/materials/Grass.json",
              R"({ "type": "Material", "shader": "lit", "properties": { "_Color": "#7fbf5a" } })");
        Write(root / "data/materials/Plain.json",
              R"({ "type": "Material", "shader": "lit", "properties": { "_Color": "#ffffff" } })");
        // The player in blue: legs, torso, head; the rig's feet at the node.
        Write(root / "data/meshes/Rig.json", R"({ "type": "MeshAsset", "parts": [
            { "shape": "cylinder", "radius": 0.12, "height": 0.7, "position": [-0.15, 0.35, 0], "color": "#1f3f99" },
            { "shape": "cylinder", "radius": 0.12, "height": 0.7, "position": [0.15, 0.35, 0], "color": "#1f3f99" },
            { "shape": "capsule", "radius": 0.3, "height": 0.9, "position": [0, 1.1, 0], "color": "#2f6fe0" },
            { "shape": "sphere", "radius": 0.25, "position": [0, 1.8, 0], "color": "#3f7fff" } ] })");
        Write(root / "scenes/Yard.json", R"({
          "nodes": [
            { "name": "Sun", "rotation": [50, -30, 0], "components": [{ "type": "DirectionalLight" }] },
            { "name": "Ground", "position": [0, -0.5, 0],
              "components": [{ "type": "MeshRenderer", "mesh": { "shape": "box", "size": [40, 1, 40] },
                               "material": { "asset": "materials/Grass" } }] },
            { "name": "Player",
              "components": [{ "type": "MeshRenderer", "mesh": { "asset": "meshes/Rig" },
                               "material": { "asset": "materials/Plain" } }] },
            { "name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -10], "rotation": [54.5, 0, 0],
              "components": [{ "type": "Camera", "fieldOfView": 40 }] } ] })");
        db = std::make_unique<AssetDatabase>(root.string());
        ASSERT_TRUE(db->Errors().empty()) << db->Errors().front();
        source = std::make_unique<JsonSceneSource>(*db);
        engine.Scenes().SetSource(source.get());
        ASSERT_TRUE(engine.Scenes().LoadScene("Yard")) << engine.Scenes().LastError();
    }
    void TearDown() override {
        RenderTest::TearDown();
        source.reset();
        db.reset();
        fs::remove_all(root);
    }

    Node* Root(const std::string& name) {
        for (const auto& r : engine.Scenes().ActiveScene().Roots())
            if (r->Name() == name) return r.get();
        return nullptr;
    }

    fs::path root;
    std::unique_ptr<AssetDatabase> db;
    std::unique_ptr<JsonSceneSource> source;
};

}  // namespace

TEST_F(AuthoredYard, ThePlayerIsDrawnWhereTheCameraProjectsItAndFollowsItsNode) {
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    Node* player = Root("Player");
    ASSERT_NE(player, nullptr);
    Step();
    // The follow camera keeps the player a little below the middle of the screen.
    glm::vec3 torso = cam->WorldToScreenPoint({0, 1.1f, 0});
    EXPECT_NEAR(torso.x, Screen::Width() * 0.5f, 1.f);
    EXPECT_TRUE(Bluish(PixelAt(torso))) << glm::to_string(PixelAt(torso));
    glm::vec3 beside = cam->WorldToScreenPoint({2.5f, 0, 0});
    EXPECT_TRUE(Grassy(PixelAt(beside))) << glm::to_string(PixelAt(beside));

    // Walked 3 m right and 4 m ahead: drawn there, and grass where it stood.
    player->SetPosition({3, 0, 4});
    Step();
    glm::vec3 moved = cam->WorldToScreenPoint({3, 1.1f, 4});
    EXPECT_GT(moved.x, torso.x);
    EXPECT_GT(moved.y, torso.y);
    EXPECT_TRUE(Bluish(PixelAt(moved))) << glm::to_string(PixelAt(moved));
    EXPECT_TRUE(Grassy(PixelAt(torso))) << glm::to_string(PixelAt(torso));
    // The head sits above the torso on screen.
    EXPECT_TRUE(Bluish(PixelAt(cam->WorldToScreenPoint({3, 1.8f, 4}))));
    EXPECT_GT(cam->WorldToScreenPoint({3, 1.8f, 4}).y, moved.y);
}

TEST_F(AuthoredYard, AScreenshotOfTheYardShowsGroundPlayerAndItsShadow) {
    auto path = root / "yard.png";
    renderer->RequestScreenshot(path.string());
    Step();
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(w, Screen::Width());
    ASSERT_EQ(h, Screen::Height());
    auto at = [&](int i) {
        const unsigned char* p = img + static_cast<size_t>(i) * 4;
        return glm::vec4(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f);
    };
    // The top-left corner is sunlit grass.
    const glm::vec4 sunlit = at(0);
    ASSERT_TRUE(Grassy(sunlit)) << glm::to_string(sunlit);
    int grass = 0, shade = 0, blue = 0;
    for (int i = 0; i < w * h; ++i) {
        glm::vec4 c = at(i);
        if (Bluish(c))
            ++blue;
        else if (Near(c, sunlit, 0.05f))
            ++grass;
        else if (c.g < sunlit.g * 0.85f && c.g > c.r && c.g > c.b)
            ++shade;
    }
    stbi_image_free(img);
    // Grass fills most of the picture, the player covers a hand's width in the middle and throws
    // a shadow about as large on the grass.
    EXPECT_GT(grass, w * h / 2);
    EXPECT_GT(blue, 1000);
    EXPECT_LT(blue, w * h / 20);
    EXPECT_GT(shade, blue / 4);
    EXPECT_LT(shade, blue * 4);
}
