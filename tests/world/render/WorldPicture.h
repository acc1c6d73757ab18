// A fixture for pictures of the shipped game as a 540 x 960 phone shows it, drawn offscreen through
// the real renderer: take a picture, read its pixels, find where a node projects and whether it
// shows clear of the HUD. Each picture is kept in the test's folder (and in HOLDOUT_PICTURE_DIR
// when set) and its path printed, for a look.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/PictureWorld.h"

namespace holdout::testing {

struct Landmark {
    std::string path;  ///< the node, by path from a root
    float height;      ///< where on it to look, above its foot
};

class WorldPicture : public PictureWorld {
protected:
    /// Draws the next frame, keeps it as `name`, reads its pixels back and finds the HUD's rects.
    void TakePicture(const std::string& name) {
        PictureWorld::TakePicture(name);
        if (HasFatalFailure()) return;
        HudRects();
    }
    static bool Sea(const glm::ivec3& c) { return c.b > c.r + 40 && c.b >= c.g; }
    static bool Near(const glm::ivec3& a, const glm::ivec3& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 45;
    }
    /// The colour the bare ground at `world` is drawn in.
    glm::ivec3 GroundAt(const Vec3& world) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    /// Every drawn HUD element (an image or a text on the screen canvas) that does not span the
    /// whole screen: what may cover the world.
    void HudRects() {
        hud.clear();
        Node* root = Root("Hud");
        ASSERT_NE(root, nullptr);
        std::vector<Node*> open{root};
        while (!open.empty()) {
            Node* n = open.back();
            open.pop_back();
            if (!n->ActiveInHierarchy()) continue;
            for (const auto& child : n->Children()) open.push_back(child.get());
            const auto* graphic = n->GetComponent<Graphic>();
            const auto* rect = n->GetComponent<RectTransform>();
            if (!graphic || !rect || !graphic->Enabled() || graphic->color.a < 0.05f) continue;
            const Rect r = rect->ScreenRect();
            if (r.width * r.height > 0.4f * Width() * Height()) continue;
            hud.push_back(r);
        }
        ASSERT_FALSE(hud.empty()) << "the HUD is drawn";
    }
    /// The landmark projects into the picture and outside every HUD element (`s`: where).
    ::testing::AssertionResult InClearView(const Landmark& mark, Vec3& s) {
        Node* node = Find(mark.path);
        if (!node) return ::testing::AssertionFailure() << mark.path << " is not in the scene";
        s = Camera::Main()->WorldToScreenPoint(node->Position() + Vec3(0.f, mark.height, 0.f));
        if (s.z <= 0.f || s.x < 6.f || s.x > Width() - 6.f || s.y < 6.f || s.y > Height() - 6.f)
            return ::testing::AssertionFailure()
                   << mark.path << " is off the screen at " << s.x << "," << s.y;
        for (const Rect& r : hud)
            if (s.x > r.x - 4.f && s.x < r.x + r.width + 4.f && s.y > r.y - 4.f && s.y < r.y + r.height + 4.f)
                return ::testing::AssertionFailure()
                       << mark.path << " at " << s.x << "," << s.y << " is under the HUD element at " << r.x
                       << "," << r.y << " " << r.width << "x" << r.height;
        return ::testing::AssertionSuccess();
    }
    /// Where the landmark shows on the screen, or a failure saying why it does not show clearly:
    /// outside the picture, under the HUD, or drawn in the sea's or the bare ground's colour.
    ::testing::AssertionResult Shows(const Landmark& mark, const glm::ivec3& ground) {
        Vec3 s;
        if (::testing::AssertionResult inView = InClearView(mark, s); !inView) return inView;
        int drawn = 0, total = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx, ++total) {
                const glm::ivec3 c = Pixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                if (!Sea(c) && !Near(c, ground)) ++drawn;
            }
        if (drawn * 2 <= total)
            return ::testing::AssertionFailure()
                   << mark.path << " at " << s.x << "," << s.y << " looks like sea or bare ground";
        return ::testing::AssertionSuccess() << mark.path << " at " << s.x << "," << s.y;
    }
    /// The picture is no blank: no one colour covers most of it, and it has many colours.
    void ExpectNotBlank() const {
        std::map<int, int> buckets;
        for (size_t i = 0; i + 3 < Pixels().size(); i += 4)
            ++buckets[(Pixels()[i] >> 4) << 8 | (Pixels()[i + 1] >> 4) << 4 | (Pixels()[i + 2] >> 4)];
        int most = 0;
        for (const auto& [_, n] : buckets) most = std::max(most, n);
        EXPECT_GT(buckets.size(), 60u) << "the picture has few colours";
        EXPECT_LT(most, Width() * Height() * 6 / 10) << "one colour covers most of the picture";
    }

    std::vector<Rect> hud;
};

}  // namespace holdout::testing
