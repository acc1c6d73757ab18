// An offscreen renderer driven by the real engine loop, and what tests read back from it.
#pragma once

#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Images.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace holdout::testing {

// Fixture that draws a small scene offscreen and lets tests check the resulting pixels. SetUp
// creates the device and a renderer on it, the Add helpers fill the active scene, and Step runs a
// frame and copies the picture into `pixels`, which Pixel and PixelAt read. A change to the scene
// therefore shows only after the next Step, and no pixel may be read before the first one, while
// the buffer is still empty.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsDevice::Settings s;
        s.offscreen = true;
        std::string error;
        device = GraphicsDevice::Create(s, error);
        // A failure here leaves SetUp before the device is dereferenced. GoogleTest then skips the
        // test body but still runs TearDown, which is why TearDown checks `device`.
        ASSERT_NE(device, nullptr) << error;
        renderer = std::make_unique<Renderer>(*device);
    }
    void TearDown() override {
        // HOLDOUT_RENDER_DUMP=folder keeps the last picture of each failing test for a look.
        if (const char* dir = std::getenv("HOLDOUT_RENDER_DUMP"); dir && HasFailure() && device) {
            auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::vector<uint8_t> keep = pixels;
            // A test that fails before its first Step has no picture to write.
            if (!keep.empty()) {
                std::string error;
                Images::WritePng(std::string(dir) + "/" + info->name() + ".png", device->Width(),
                                 device->Height(), keep.data(), true, error);
            }
        }
        // The order matters: scene contents go while the renderer and device still exist, and the
        // renderer goes before the device it was built on.
        engine.Scenes().ClearAll();
        renderer.reset();
        device.reset();
    }

    Node* AddNode(const std::string& name, const glm::vec3& pos = glm::vec3(0.f)) {
        Node* n = engine.Scenes().ActiveScene().CreateNode(name);
        n->SetPosition(pos);
        return n;
    }
    /// A camera at `pos` looking at `target`.
    Camera* AddCamera(const glm::vec3& pos, const glm::vec3& target,
                      const glm::vec4& clear = {0.1f, 0.1f, 0.1f, 1.f}) {
        Node* n = AddNode("Camera", pos);
        // Camera::Main() prefers the camera with this tag.
        n->SetTag("MainCamera");
        n->LookAt(target);
        auto* cam = n->AddComponent<Camera>();
        cam->clearColor = clear;
        // Fog is switched off so that colours come back unmixed; a fog test sets its own value
        // afterwards.
        cam->fogMax = 0.f;
        return cam;
    }
    Material* OwnMaterial(ShaderKind kind, const glm::vec4& color) {
        // The fixture owns the material until after TearDown has cleared the scene. Growth of the
        // vector moves only the owning pointers, so raw pointers returned earlier stay valid.
        materials.push_back(Material::Create(kind, color));
        return materials.back().get();
    }
    MeshRenderer* AddBox(const glm::vec3& pos, Material* m, const glm::vec3& size = glm::vec3(1.f)) {
        auto* r = AddNode("Box", pos)->AddComponent<MeshRenderer>();
        PrimitiveShape s;
        s.size = size;
        r->SetShape(s);
        r->SetSharedMaterial(m);
        return r;
    }

    /// Runs one engine frame (which draws it) and reads the picture back.
    void Step() {
        engine.Frame(1.f / 60.f);
        ASSERT_TRUE(device->ReadPixels(pixels));
    }
    /// The pixel at (x, y) from the bottom-left, as read by the last Step.
    glm::vec4 Pixel(int x, int y) const {
        // Coordinates off the screen read the nearest border pixel instead of running past the
        // buffer.
        x = std::clamp(x, 0, device->Width() - 1);
        y = std::clamp(y, 0, device->Height() - 1);
        // Rows are stored bottom first with four bytes per pixel: at a width of 540, pixel (2, 1)
        // starts at byte (540 + 2) * 4 = 2168.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * device->Width() + x) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
    }
    glm::vec4 PixelAt(const glm::vec3& screen) const {
        // Fractions are cut off, so x = 269.9 reads column 269; the depth in z is ignored.
        return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    Engine engine;
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<uint8_t> pixels;
};

inline bool Reddish(const glm::vec4& c) {
    // Judges hue and not an exact shade, so lit surfaces pass too: (0.4, 0.1, 0.1) counts, while
    // (0.4, 0.25, 0.1) fails because red is not twice green.
    return c.r > 0.35f && c.r > c.g * 2.f && c.r > c.b * 2.f;
}
inline bool Greenish(const glm::vec4& c) {
    return c.g > 0.35f && c.g > c.r * 2.f && c.g > c.b * 2.f;
}
inline bool Near(const glm::vec4& a, const glm::vec4& b, float eps = 0.03f) {
    // Every colour channel must differ by less than `eps`; alpha is left out of the comparison.
    return glm::all(glm::lessThan(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(eps)));
}

}  // namespace holdout::testing
