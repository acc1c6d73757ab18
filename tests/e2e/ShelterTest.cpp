// Feeding the shelter through the scripted pointer only: level 0's wood and stone carried to its
// door, the level completing on the very last item, the show with the player held, the next
// level's radius and demands; and the remaining amounts after a restart mid-feeding.
#include <algorithm>
#include <string>
#include <vector>

#include "camera/CameraFollow.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "core/ShelterDemandProvidedEvent.h"
#include "economy/ShelterResourceDemander.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"
#include "ui/ItemsInfoDisplayer.h"
#include "world/ShelterCircle.h"
#include "world/ShelterEffectsHandler.h"

namespace holdout::testing {
namespace {

// Plays the shelter's feeding in the Camp from a chosen starting inventory and checks it from
// three sides: the stored amounts, the events raised and the panel's texts. One test follows level
// 0 to completion, timing the show and the player's release against the moment of the level-up.
// The other feeds a part, restarts on the same store and expects the same remainder.
class ShelterTest : public GameWorld {
protected:
    /// The feeding spot before the shelter's door.
    static constexpr Vec3 kDoor{0.f, 0.f, -1.f};

    // Makes the setup step that puts a starting inventory into the store: Carrying(20, 10) writes
    // {"Wood":20,"Stone":10} and a count of 30. A store that already has an inventory is left
    // alone, so passing the same step to Restart does not refill what was fed to the shelter.
    static std::function<void(Game&)> Carrying(int wood, int stone) {
        return [wood, stone](Game&) {
            if (Prefs::HasKey("PlayerInventory")) return;
            Prefs::SetString("PlayerInventory", R"({"Wood":)" + std::to_string(wood) + R"(,"Stone":)" +
                                                    std::to_string(stone) + "}");
            Prefs::SetInt("PlayerResourceCount", wood + stone);
        };
    }
    ShelterResourceDemander* Shelter() const { return Get<ShelterResourceDemander>("Shelter"); }
    ShelterEffectsHandler* Show() const { return Get<ShelterEffectsHandler>("Shelter"); }
    // The amount already given is stored per level and item, for example under PAShelter0Wood.
    static int Provided(const std::string& level, const std::string& item) {
        return Prefs::GetInt("PA" + level + item);
    }
    /// What the shelter's panel shows, item id -> count still wanted.
    std::vector<std::pair<std::string, std::string>> Displayed() const {
        // The result keeps the order in which the displays are found, and the tests compare it
        // whole, so the order of the rows counts too. A display without an item yields "?" and
        // fails the comparison instead of crashing the test.
        std::vector<ItemsInfoDisplayer*> shown;
        Find("Shelter/Display")->GetComponentsInChildren<ItemsInfoDisplayer>(shown, false);
        std::vector<std::pair<std::string, std::string>> out;
        for (ItemsInfoDisplayer* d : shown)
            out.emplace_back(d->item ? d->item->ItemName() : "?", d->purchaseItemCountText->GetText());
        return out;
    }
};

using Shown = std::vector<std::pair<std::string, std::string>>;

TEST_F(ShelterTest, FeedingLevelZeroCompletesOnTheLastItemPlaysTheShowAndOpensLevelOne) {
    // No frame is stepped here between loading the scene and adding the listeners; otherwise the
    // announcements of the first frames could pass unheard.
    Open(Carrying(20, 10));
    LoadScene("Camp");
    // A fresh game announces level 0 on its first frames: its demands, then its circle.
    std::vector<std::string> announced;
    Shelter()->SetDemandEvent.Add([&](std::string key, const std::vector<SavableDemandInfo>*, bool atStart) {
        announced.push_back("demand " + key + (atStart ? " at start" : ""));
    });
    std::vector<std::pair<float, int>> circles;
    std::vector<float> circleTimes;
    ShelterDemandProvidedEvent::Register([&](float radius, int level) {
        announced.push_back("circle");
        circles.emplace_back(radius, level);
        circleTimes.push_back(Time::GameTime());
    });
    Step(2);
    ASSERT_EQ(announced, (std::vector<std::string>{"demand Shelter0 at start", "circle"}));
    EXPECT_EQ(circles[0], (std::pair<float, int>{6.f, 0}));
    EXPECT_EQ(Displayed(), (Shown{{"Wood", "20"}, {"Stone", "10"}}));
    // The circle gets 0.2 s after the announcement before its own radius is read.
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Get<ShelterCircle>("Shelter/Circle")->Radius(), 6.f);

    const int level = LevelNumber::Value();
    float leveledAt = -1.f;
    int levelChanges = 0;
    std::pair<int, int> providedAtLevelUp{-1, -1};
    std::pair<int, int> carriedAtLevelUp{-1, -1};
    // The amounts are captured inside the callback, at the moment of the level-up. The player
    // carries exactly what level 0 asks, so a level completing one stone early would show 9
    // provided here instead of 10.
    LevelNumber::Register([&](int) {
        ++levelChanges;
        leveledAt = Time::GameTime();
        providedAtLevelUp = {Provided("Shelter0", "Wood"), Provided("Shelter0", "Stone")};
        carriedAtLevelUp = {Carried("Wood"), Carried("Stone")};
    });
    float startedAt = -1.f, endedAt = -1.f;
    Show()->showStartedEvent.Add([&] { startedAt = Time::GameTime(); });
    Show()->showEndedEvent.Add([&] { endedAt = Time::GameTime(); });

    ASSERT_TRUE(WalkTo(kDoor, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return levelChanges > 0; }, 12.f)) << "wood left " << Carried("Wood");
    EXPECT_EQ(providedAtLevelUp, (std::pair<int, int>{20, 10})) << "the level completes on the last item";
    EXPECT_EQ(carriedAtLevelUp, (std::pair<int, int>{0, 0}));
    EXPECT_EQ(LevelNumber::Value(), level + 1);
    EXPECT_EQ(Prefs::GetInt("ShelterDemandLevel"), 1);
    // Both times are game time read in callbacks, so equality means that the level-up and the
    // start of the show fall in the same frame.
    EXPECT_FLOAT_EQ(startedAt, leveledAt) << "the show starts with the level-up";

    // During the show a drag moves nobody until the player is given back the joystick.
    Step();
    const Vec3 heldAt = Position();
    float lastHeld = -1.f;
    Pointer().Press(kMiddle);
    Pointer().MoveTo(kMiddle + Vec2(0.f, -220.f));
    // The drag is held until 0.1 s before the release is due, 4.6 s into the show, so the loop
    // ends while the player must still be standing.
    while (Time::GameTime() - startedAt < ShelterEffectsHandler::kHeldTime - 0.1f) {
        Step();
        if (!Player()->InputConnected()) lastHeld = Time::GameTime();
        ASSERT_LT(math::Distance(Position(), heldAt), 0.05f) << "at " << Time::GameTime() - startedAt << " s";
    }
    // The finger lifts before the joystick is given back, so the held drag does not walk the
    // player off once input is connected.
    Pointer().Release();
    ASSERT_TRUE(RunUntil([&] { return Player()->InputConnected(); }, 1.f));
    EXPECT_NEAR(Time::GameTime() - startedAt, ShelterEffectsHandler::kHeldTime, 0.05f);
    // Input was still cut off later than 4.5 s into the show, so it was not handed back early.
    EXPECT_GT(lastHeld - startedAt, ShelterEffectsHandler::kHeldTime - 0.2f);

    // The show outlasts the hold by 1 s (5.7 against 4.7), which fits in the 2 s allowed.
    ASSERT_TRUE(RunUntil([&] { return endedAt > 0.f; }, 2.f));
    EXPECT_NEAR(endedAt - startedAt, ShelterEffectsHandler::kShowTime, 0.05f);
    EXPECT_FLOAT_EQ(ShelterEffectsHandler::kShowTime, 5.7f);
    EXPECT_FLOAT_EQ(ShelterEffectsHandler::kHeldTime, 4.7f);

    // The new radius is published during the show, and the panel shows level 1's demands.
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[1], (std::pair<float, int>{8.f, 1}));
    // At 3.2 s the player is still held, so the circle grows before anyone can walk.
    EXPECT_NEAR(circleTimes[1] - startedAt, 3.2f, 0.05f);
    EXPECT_EQ(Displayed(), (Shown{{"WoodPlank", "40"}, {"Stone", "20"}}));
    EXPECT_FLOAT_EQ(Get<ShelterCircle>("Shelter/Circle")->Radius(), 8.f);

    // The joystick walks the player again.
    ASSERT_TRUE(WalkTo(Vec3(0.f, 0.f, -6.f), 0.4f));
}

// The Quarry opens with the shelter's level 0, not with a platform's unlock: after the show the
// camera still shows it, then comes back to the player.
TEST_F(ShelterTest, APlatformThatTheShelterLevelOpensGetsItsCameraShotAfterTheShow) {
    Start("Camp", [](Game& game) {
        Carrying(0, 1)(game);
        Prefs::SetInt("LN", 2);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetInt("PAShelter0Wood", 20);
        Prefs::SetInt("PAShelter0Stone", 9);
    });
    CameraFollow* camera = CameraFollow::Instance.Get();
    ASSERT_NE(camera, nullptr);
    Node* quarry = Find("Quarry");
    ASSERT_NE(quarry, nullptr);
    std::vector<std::string> shots;
    camera->TargetChanged.Add([&] { shots.push_back(camera->Target() ? camera->Target()->Name() : "?"); });
    ASSERT_TRUE(WalkTo(kDoor, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return LevelNumber::Value() == 3; }, 6.f));
    ASSERT_TRUE(RunUntil([&] { return camera->Target() == quarry; }, ShelterEffectsHandler::kShowTime + 1.f));
    EXPECT_TRUE(RunUntil([&] { return camera->Target() == Player()->GetNode(); }, 5.f));
    // The shelter's own shot comes first (survivor places it opened may follow), the camera ends
    // on the player.
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(shots.front(), "Shelter");
    EXPECT_NE(std::find(shots.begin(), shots.end(), "Quarry"), shots.end());
    EXPECT_EQ(shots.back(), "Player");
}

// Level 0 asks 20 wood and 10 stone; 7 and 3 are fed, so 13 and 7 must be shown both before and
// after the restart.
TEST_F(ShelterTest, ARestartAfterPartialFeedingShowsWhatIsStillWanted) {
    Start("Camp", Carrying(7, 3));
    ASSERT_TRUE(WalkTo(kDoor, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return Carried("Wood") == 0 && Carried("Stone") == 0; }, 6.f));
    RunFor(0.5f);
    EXPECT_EQ(Provided("Shelter0", "Wood"), 7);
    EXPECT_EQ(Provided("Shelter0", "Stone"), 3);
    EXPECT_EQ(Displayed(), (Shown{{"Wood", "13"}, {"Stone", "7"}}));
    ASSERT_TRUE(WalkTo(Vec3(0.f, 0.f, -6.f), 0.4f));

    Restart(Carrying(7, 3));
    Step(2);
    // A partly fed level does not advance, so the demands shown after the restart are still those
    // of level 0.
    EXPECT_EQ(Prefs::GetInt("ShelterDemandLevel"), 0);
    EXPECT_EQ(Displayed(), (Shown{{"Wood", "13"}, {"Stone", "7"}}));
}

}  // namespace
}  // namespace holdout::testing
