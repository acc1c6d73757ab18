// The shelter's level-up shot as a 540 x 960 phone shows it: the shelter stands whole in the part
// of the screen the HUD leaves clear, its demand panel (back once the new level is set) is clear
// of the HUD too, and the player at the door is small in the picture.
#include <string>

#include "camera/CameraFollow.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "platform/scene/Time.h"
#include "world/ShelterEffectsHandler.h"
#include "world/render/WorldPicture.h"

namespace holdout::testing {
namespace {

class ShelterShotPicture : public WorldPicture {
protected:
    /// Whether a world point projects inside the picture and outside every HUD element.
    ::testing::AssertionResult ClearOfHud(const Vec3& world, const std::string& what) {
        const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
        if (s.z <= 0.f || s.x < 0.f || s.x > Width() || s.y < 0.f || s.y > Height())
            return ::testing::AssertionFailure() << what << " is off the screen at " << s.x << "," << s.y;
        for (const Rect& r : hud)
            if (s.x > r.x && s.x < r.x + r.width && s.y > r.y && s.y < r.y + r.height)
                return ::testing::AssertionFailure() << what << " at " << s.x << "," << s.y
                                                     << " is under the HUD element at " << r.x << "," << r.y
                                                     << " " << r.width << "x" << r.height;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ShelterShotPicture, TheShelterShotFramesTheShelterWithItsPanelClearOfTheHud) {
    RenderOffscreen();
    // Level 0 wants one stone more, which the player carries to the door.
    Start("Camp", [](Game&) {
        Prefs::SetString("PlayerInventory", R"({"Stone":1})");
        Prefs::SetInt("PlayerResourceCount", 1);
        Prefs::SetInt("PAShelter0Wood", 20);
        Prefs::SetInt("PAShelter0Stone", 9);
    });
    if (!GetGame().GetRenderer()) GTEST_SKIP() << "no offscreen context on this machine";
    auto* show = Get<ShelterEffectsHandler>("Shelter");
    ASSERT_NE(show, nullptr);
    float startedAt = -1.f;
    show->showStartedEvent.Add([&] { startedAt = Time::GameTime(); });
    const int level = LevelNumber::Value();
    ASSERT_TRUE(WalkTo(Find("Shelter/FeedStation")->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return LevelNumber::Value() > level; }, 8.f));
    ASSERT_GT(startedAt, 0.f);
    // The new level's panel is back and the circle grows: the middle of the shot.
    const float panelBack =
        ShelterEffectsHandler::kCloseInTime + ShelterEffectsHandler::kDarkTime + ShelterEffectsHandler::kChargeTime;
    ASSERT_TRUE(RunUntil([&] { return Time::GameTime() - startedAt > panelBack + 0.3f; }, 6.f));
    ASSERT_EQ(CameraFollow::Instance->Target(), Find("Shelter"));
    TakePicture("shelter-shot.png");
    if (HasFatalFailure()) return;
    ExpectNotBlank();

    // The house whole: its foot at the corners, its roof's top edge.
    const Vec3 at = Find("Shelter")->Position();
    for (const Vec3& corner : {Vec3(-2.5f, 0.f, -2.f), Vec3(2.5f, 0.f, -2.f), Vec3(-2.5f, 3.f, -2.f),
                               Vec3(2.5f, 3.f, -2.f), Vec3(-2.5f, 3.f, 2.f), Vec3(2.5f, 3.f, 2.f)})
        EXPECT_TRUE(ClearOfHud(at + corner, "the house's corner")) << corner.x << "," << corner.y << "," << corner.z;
    // The demand panel whole, shown and clear of the HUD.
    Node* panel = Find("Shelter/Display/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    glm::vec3 corners[4];
    panel->GetComponent<RectTransform>()->GetWorldCorners(corners);
    for (const glm::vec3& c : corners) EXPECT_TRUE(ClearOfHud(c, "the panel's corner"));
    // The player at the door is small: well under a fifth of the picture's height.
    const Vec3 feet = Camera::Main()->WorldToScreenPoint(Position());
    const Vec3 head = Camera::Main()->WorldToScreenPoint(Position() + Vec3(0.f, 1.8f, 0.f));
    EXPECT_LT(head.y - feet.y, Height() * 0.2f) << "the player stands " << head.y - feet.y << " px tall";
}

}  // namespace
}  // namespace holdout::testing
