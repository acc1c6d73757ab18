// The shipped game from a fresh save as a 540 x 960 phone shows it, drawn offscreen through the real
// renderer: at the start the shelter, factory 1 and several trees stand in the part of the screen
// the HUD leaves clear (in the Ring: the shelter, factory 3 and its worker's place), and once the
// Woodlot is open its trees fill the view from its unlock area.
#include <string>
#include <vector>

#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "world/render/WorldPicture.h"

namespace holdout::testing {
namespace {

class FramingPicture : public WorldPicture {};

TEST_F(FramingPicture, AtTheStartTheShelterFactoryOneAndSeveralTreesAreInTheClearView) {
    RenderOffscreen();
    Start("Camp");
    if (!GetGame().GetRenderer()) GTEST_SKIP() << "no offscreen context on this machine";
    RunFor(1.f);  // the camera has settled, the first task's card has slid in
    TakePicture("camp-start.png");
    if (HasFatalFailure()) return;
    ExpectNotBlank();

    const glm::ivec3 ground = GroundAt(Position() + Vec3(2.5f, 0.f, -3.f));
    EXPECT_TRUE(Shows({"Shelter", 1.2f}, ground));
    EXPECT_TRUE(Shows({"Factory1", 1.2f}, ground));
    // The spots where wood goes in and planks come out are not under the counters.
    Vec3 at;
    EXPECT_TRUE(InClearView({"Factory1/FillStation", 0.1f}, at));
    EXPECT_TRUE(InClearView({"Factory1/ProductStation", 0.1f}, at));
    std::vector<std::string> shown;
    for (int i = 1; i <= 8; ++i) {
        const std::string tree = "Tree0" + std::to_string(i);
        if (Shows({tree, 2.4f}, ground)) shown.push_back(tree);
    }
    EXPECT_GE(shown.size(), 3u) << "trees in the clear view: " << shown.size();
}

TEST_F(FramingPicture, FromItsUnlockAreaTheOpenedWoodlotsTreesFillTheView) {
    RenderOffscreen();
    Start("Camp", [](Game&) {
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetInt("LN", 2);
    });
    if (!GetGame().GetRenderer()) GTEST_SKIP() << "no offscreen context on this machine";
    ASSERT_EQ(LevelNumber::Value(), 2);
    // Where the player stands when the last plank is paid, looking north into the new platform.
    Node* area = Find("Woodlot/UnlockArea");
    ASSERT_NE(area, nullptr);
    Place(area->Position());
    RunFor(1.f);
    TakePicture("woodlot-open.png");
    if (HasFatalFailure()) return;
    ExpectNotBlank();

    const glm::ivec3 ground = GroundAt(Find("Woodlot")->Position() + Vec3(0.f, 0.f, -12.f));
    EXPECT_FALSE(Sea(ground)) << "the Woodlot's south edge is land";
    std::vector<std::string> shown;
    for (int i = 1; i <= 12; ++i) {
        const std::string tree =
            std::string("Woodlot/Graphic/Trees/WoodlotTree") + (i < 10 ? "0" : "") + std::to_string(i);
        if (Shows({tree, 2.4f}, ground)) shown.push_back(tree);
    }
    EXPECT_GE(shown.size(), 5u) << "Woodlot trees in the clear view: " << shown.size();
}

TEST_F(FramingPicture, AtTheRingsStartTheShelterFactoryThreeAndItsWorkersPlaceAreInTheClearView) {
    RenderOffscreen();
    Start("Ring");
    if (!GetGame().GetRenderer()) GTEST_SKIP() << "no offscreen context on this machine";
    RunFor(1.f);
    TakePicture("ring-start.png");
    if (HasFatalFailure()) return;
    ExpectNotBlank();

    const glm::ivec3 ground = GroundAt(Position() + Vec3(2.5f, 0.f, -3.f));
    EXPECT_TRUE(Shows({"Shelter", 1.2f}, ground));
    EXPECT_TRUE(Shows({"Factory3", 1.2f}, ground));
    Vec3 at;
    EXPECT_TRUE(InClearView({"Factory3/FillStation", 0.1f}, at));
    EXPECT_TRUE(InClearView({"Factory3/ProductStation", 0.1f}, at));
    EXPECT_TRUE(InClearView({"FactoryWorkerPlace3/UnlockArea", 0.1f}, at));
}

}  // namespace
}  // namespace holdout::testing
