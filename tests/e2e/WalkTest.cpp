// The whole game started as the executable starts it, walked through the real input path.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/PlayerProvider.h"
#include "core/Prefs.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"

namespace holdout::testing {
namespace {

class WalkTest : public GameHarness {
protected:
    PlayerController* Player() {
        auto* provider = Assets().Get<PlayerProvider>("player/PlayerProvider");
        return provider ? provider->GetPlayerController() : nullptr;
    }
};

TEST_F(WalkTest, ADragUpTheScreenWalksThePlayerForwardAndAReleaseStopsIt) {
    AddTestWorld();
    Start("TestWorld");
    ASSERT_NE(Player(), nullptr);
    Vec3 start = Player()->GetNode()->Position();
    // The finger goes down, pulls up the screen and stays there for two seconds.
    glm::vec2 from{270.f, 300.f};
    Pointer().Press(from);
    Pointer().MoveTo(from + glm::vec2(0.f, 120.f));
    Pointer().Wait(2.f);
    Play();
    Vec3 moved = Player()->GetNode()->Position() - start;
    EXPECT_GT(moved.z, 3.f) << "the camera looks along +z, so up the screen is forward";
    EXPECT_LT(std::abs(moved.x), 0.5f);
    Pointer().Release();
    RunFor(2.f);
    Vec3 rest = Player()->GetNode()->Position();
    RunFor(0.5f);
    EXPECT_NEAR(glm::length(Player()->GetNode()->Position() - rest), 0.f, 0.01f);
}

// The shipped world from a fresh save: wherever the finger pulls, the player ends at the Camp's
// shore or at a locked neighbour's wall, never over the sea or on locked ground. With the Woodlot
// open the way north leads onto it and stops at the river (the bridge is not built). The Ring's
// Harbour holds the same way, and with the Pines open the way north stops at their shore.
struct EdgeCase {
    const char* name;
    glm::vec2 pull;  // screen direction of the drag, y up
    /// The platform north of the start is open (the Woodlot, in the Ring the Pines).
    bool woodlotOpen;
    /// World 2, the Ring: its Harbour in the middle of eight locked platforms.
    bool ring = false;
};

class WalkEdgeTest : public WalkTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(WalkEdgeTest, PullingTowardTheSeaOrALockedPlatformStopsAtTheEdge) {
    const EdgeCase& c = GetParam();
    Start(c.ring ? "Ring" : "", [&](Game&) {
        if (!c.woodlotOpen) return;
        if (c.ring) {
            Prefs::SetInt("LN", 10);
            Prefs::SetInt("PAPinesWood", 40);
            Prefs::SetInt("PAPinesWoodPlank", 15);
            return;
        }
        Prefs::SetInt("LN", 2);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
    });
    ASSERT_NE(Player(), nullptr);
    RunFor(0.5f);
    const glm::vec2 from{270.f, 480.f};
    Pointer().Press(from);
    Pointer().MoveTo(from + glm::normalize(c.pull) * 120.f);
    // Long enough at 6 m/s to cross any two platforms if nothing held the player back.
    float lowest = Player()->GetNode()->Position().y;
    for (int i = 0; i < 25 * 60; ++i) {
        Step();
        lowest = std::min(lowest, Player()->GetNode()->Position().y);
    }
    const Vec3 end = Player()->GetNode()->Position();
    Pointer().Release();
    Play();
    EXPECT_GT(lowest, -0.3f) << "the player dropped off the ground";
    // The Camp (and the Harbour) span -14..14 on both axes; the Woodlot (and the Pines) -14..14 in
    // x and 14..42 in z.
    const float north = c.woodlotOpen ? 42.f : 14.f;
    EXPECT_LT(std::abs(end.x), 14.f) << c.name;
    EXPECT_GT(end.z, -14.f) << c.name;
    EXPECT_LT(end.z, north) << c.name;
    if (c.woodlotOpen) {
        // Round the shelter: the way north is open once the Woodlot is.
        EXPECT_GT(end.z, 20.f) << "the platform north is open";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, WalkEdgeTest,
    ::testing::Values(EdgeCase{"north", {0, 1}, false}, EdgeCase{"south", {0, -1}, false},
                      EdgeCase{"east", {1, 0}, false}, EdgeCase{"west", {-1, 0}, false},
                      EdgeCase{"northEast", {1, 1}, false}, EdgeCase{"northWest", {-1, 1}, false},
                      EdgeCase{"southEast", {1, -1}, false}, EdgeCase{"southWest", {-1, -1}, false},
                      EdgeCase{"northEastOverTheOpenWoodlot", {0.4f, 1}, true},
                      EdgeCase{"northWestOverTheOpenWoodlot", {-1, 1}, true},
                      EdgeCase{"ringNorth", {0, 1}, false, true}, EdgeCase{"ringSouth", {0, -1}, false, true},
                      EdgeCase{"ringEast", {1, 0}, false, true}, EdgeCase{"ringWest", {-1, 0}, false, true},
                      EdgeCase{"ringNorthEast", {1, 1}, false, true}, EdgeCase{"ringNorthWest", {-1, 1}, false, true},
                      EdgeCase{"ringSouthEast", {1, -1}, false, true}, EdgeCase{"ringSouthWest", {-1, -1}, false, true},
                      EdgeCase{"ringNorthEastOverTheOpenPines", {0.4f, 1}, true, true},
                      EdgeCase{"ringNorthWestOverTheOpenPines", {-1, 1}, true, true}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(WalkTest, ASceneWithABrokenFieldFailsToLoadNamingTheFileAndPath) {
    Options options;
    options.headless = true;
    options.saveDir = TestFolder().string();
    Game game(options);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    game.Assets().AddScene(
        "Broken",
        R"({ "nodes": [ { "name": "A", "components": [ { "type": "BoxCollider", "size": "wide" } ] } ] })");
    EXPECT_FALSE(game.LoadScene("Broken", error));
    EXPECT_NE(error.find("scenes/Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/nodes/0/components/0"), std::string::npos) << error;
}

TEST_F(WalkTest, AScreenshotOfTheTestWorldShowsTheWorld) {
    RenderOffscreen();
    AddTestWorld();
    Start("TestWorld");
    Renderer* renderer = GetGame().GetRenderer();
    if (!renderer) GTEST_SKIP() << "no offscreen context on this machine";
    Step(3);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer->Device().ReadPixels(rgba));
    // More than one colour: ground, walls and the player, not just the sky.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
        colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    EXPECT_GT(colours.size(), 5u);
}

TEST_F(WalkTest, WhileATouchIsHeldTheJoystickShowsARingAtThePressAndAKnobUnderTheFinger) {
    RenderOffscreen();
    AddTestWorld();
    Start("TestWorld");
    Renderer* renderer = GetGame().GetRenderer();
    if (!renderer) GTEST_SKIP() << "no offscreen context on this machine";
    const int width = renderer->Device().Width();
    auto brightness = [&](glm::vec2 p) {
        std::vector<uint8_t> rgba;
        renderer->Device().ReadPixels(rgba);
        size_t i = (static_cast<size_t>(p.y) * width + static_cast<size_t>(p.x)) * 4;
        return (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
    };
    // The ring is 300 reference units wide on a 1080-unit-wide reference: 75 px here, its band
    // about 65 px from the centre.
    const glm::vec2 press{270.f, 300.f};
    const glm::vec2 band = press + glm::vec2(-66.f, 0.f);
    int before = brightness(band);
    Pointer().Press(press);
    Pointer().MoveTo(press + glm::vec2(0.f, 40.f));
    Pointer().Wait(0.5f);
    Play();
    EXPECT_GT(brightness(band), before + 20) << "the ring shows where the press started";
    EXPECT_GT(brightness(press + glm::vec2(0.f, 40.f)), before + 20) << "the knob shows under the finger";
    Pointer().Release();
    Step(2);
    EXPECT_NEAR(brightness(band), before, 12) << "both go when the finger lifts";
}

}  // namespace
}  // namespace holdout::testing
