// What the player carries shows on its back, drawn offscreen through the real renderer at the
// phone's 540 x 960: the pile of the carried items' models stands where the camera projects it and
// grows with the count, so 12 logs and 40 planks look different. The pictures are kept in the test's
// folder, their paths printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PlayerMaxCapacity.h"
#include "pickups/CarriedStack.h"
#include "support/PictureWorld.h"

namespace holdout::testing {
namespace {

class CarriedStackPicture : public PictureWorld {
protected:
    CarriedStack* Load() const { return Get<CarriedStack>("Player/Body/Load"); }
    /// Carries exactly `amount` of `id` (nothing else), lets a frame pass and takes the picture.
    void Carry(const std::string& id, int amount, const std::string& picture) {
        for (const char* other : {"Wood", "WoodPlank", "Stone", "ZombieMeat"})
            if (const int held = Carried(other)) Inventory()->Remove(other, held, nullptr);
        if (amount > 0) Give(id, amount);
        Step();
        TakePicture(picture);
    }
    /// Pixels of the narrow strip up from the player's feet that differ from `empty`, the same view
    /// with nothing carried: the pile's height on the screen.
    int Covered(const std::vector<uint8_t>& empty) const {
        const Vec3 feet = OnScreen(Position());
        int changed = 0;
        for (int y = static_cast<int>(feet.y); y < static_cast<int>(feet.y) + 260; ++y)
            for (int x = static_cast<int>(feet.x) - 12; x < static_cast<int>(feet.x) + 12; ++x) {
                if (x < 0 || y < 0 || x >= Width() || y >= Height()) continue;
                const size_t i = (static_cast<size_t>(y) * Width() + x) * 4;
                const glm::ivec3 before{empty[i], empty[i + 1], empty[i + 2]};
                if (ColourDistance(before, Pixel(x, y)) > 60) ++changed;
            }
        return changed;
    }
    /// The top of the pile, where the camera projects it.
    Vec3 TopOnScreen() const { return OnScreen(Load()->Top()); }
};

TEST_F(CarriedStackPicture, ThePileOnTheBackGrowsWithTheCount) {
    RenderOffscreen();
    Start("Camp");
    if (!GetGame().GetRenderer()) GTEST_SKIP() << "no offscreen context on this machine";
    PlayerMaxCapacity::SetValue(80);
    Place(Position());
    RunFor(1.f);  // the camera has settled behind the player
    ASSERT_NE(Load(), nullptr);

    Carry("Wood", 0, "load-empty.png");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Load()->ShownTotal(), 0);
    const std::vector<uint8_t> empty = Pixels();
    const Vec3 emptyTop = TopOnScreen();

    Carry("Wood", 3, "load-3-wood.png");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Load()->ShownTotal(), 3);
    const int few = Covered(empty);
    const Vec3 fewTop = TopOnScreen();

    Carry("Wood", 12, "load-12-wood.png");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Load()->ShownTotal(), 12);
    const int twelve = Covered(empty);
    const Vec3 twelveTop = TopOnScreen();
    // Each log is drawn where it lies: no model of the pile is hidden or off the screen.
    for (Node* log : Load()->Models()) {
        const Vec3 s = OnScreen(log->Position() + Vec3(0.f, 0.05f, 0.f));
        ASSERT_GT(s.z, 0.f);
        const size_t i = (static_cast<size_t>(s.y) * Width() + static_cast<size_t>(s.x)) * 4;
        EXPECT_GT(ColourDistance({empty[i], empty[i + 1], empty[i + 2]}, Pixel(int(s.x), int(s.y))), 30)
            << "a log at " << s.x << "," << s.y << " does not show";
    }

    Carry("Wood", 30, "load-30-wood.png");
    if (HasFatalFailure()) return;
    const int thirty = Covered(empty);
    const Vec3 thirtyTop = TopOnScreen();

    Carry("WoodPlank", 40, "load-40-planks.png");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Load()->ShownTotal(), 40);
    const int forty = Covered(empty);
    const Vec3 fortyTop = TopOnScreen();
    const std::vector<uint8_t> planks = Pixels();
    Carry("Wood", 12, "load-12-wood-again.png");
    if (HasFatalFailure()) return;
    // Twelve logs and forty planks look different where the pile stands.
    int unlike = 0;
    for (size_t i = 0; i + 3 < planks.size(); i += 4)
        if (ColourDistance({planks[i], planks[i + 1], planks[i + 2]},
                           {Pixels()[i], Pixels()[i + 1], Pixels()[i + 2]}) > 60)
            ++unlike;

    EXPECT_GT(few, 40) << "three logs show on the back";
    EXPECT_GT(twelve, few + 100) << "twelve logs cover more of the picture than three";
    EXPECT_GT(thirty, twelve + 150) << "thirty cover more than twelve";
    EXPECT_GT(forty, few) << "forty planks show";
    EXPECT_GT(unlike, 1000) << "forty planks look like twelve logs";
    EXPECT_GT(fewTop.y, emptyTop.y + 3.f);
    EXPECT_GT(twelveTop.y, fewTop.y + 10.f) << "the pile rises on the screen with the count";
    EXPECT_GT(thirtyTop.y, twelveTop.y + 20.f);
    EXPECT_GT(fortyTop.y, twelveTop.y + 20.f);
    EXPECT_LT(std::max(thirtyTop.y, fortyTop.y), Height() - 60.f) << "the tallest pile stays in the picture";
}

TEST_F(CarriedStackPicture, PastItsMostModelsEveryCarriedTypeKeepsAShareOfThePile) {
    Start("Camp");
    PlayerMaxCapacity::SetValue(500);
    Give("Wood", 90);
    Give("Stone", 9);
    Give("ZombieMeat", 1);
    Step();
    CarriedStack* load = Load();
    ASSERT_NE(load, nullptr);
    EXPECT_LE(load->ShownTotal(), load->maxShown);
    EXPECT_EQ(load->ShownCount(0), 36);
    EXPECT_EQ(load->ShownCount(1), 0) << "no planks carried";
    EXPECT_EQ(load->ShownCount(2), 3);
    EXPECT_EQ(load->ShownCount(3), 1) << "one piece of meat still shows";
    Inventory()->Remove("Wood", 90, nullptr);
    Step();
    EXPECT_EQ(load->ShownTotal(), 10) << "below the most, one model an item";
    for (Node* model : load->Models()) EXPECT_TRUE(model->ActiveInHierarchy());
}

}  // namespace
}  // namespace holdout::testing
