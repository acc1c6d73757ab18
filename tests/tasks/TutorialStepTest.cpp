// Tutorial steps of the shipped Camp at their edges: a step whose condition already holds ends in
// its first frame and hands over in that frame; the Woodlot step waits, drawing nothing and keeping
// the camera, until the factory has its worker, then asks for its one camera shot.
#include <string>

#include "camera/CameraFollow.h"
#include "core/Prefs.h"
#include "economy/Factory_WoodToPlank.h"
#include "support/GameWorld.h"
#include "tasks/TutorialDrawer.h"
#include "tasks/TutorialHelper.h"
#include "tasks/TutorialManager.h"

namespace holdout::testing {
namespace {

class TutorialStepTest : public GameWorld {
protected:
    TutorialHelper* Helper(const std::string& key) const { return Asset<TutorialHelper>("tutorial/" + key); }
    bool ArrowDrawn() const {
        return TutorialManager::Instance->TutorialDrawer()->arrowLine->GetNode()->ActiveInHierarchy();
    }
};

TEST_F(TutorialStepTest, AStepWhoseConditionHoldsEndsInItsFirstFrameAndTheNextStartsInIt) {
    Open([](Game&) {
        Prefs::SetString("PlayerInventory", R"({"Wood":12})");
        Prefs::SetInt("PlayerResourceCount", 12);
    });
    LoadScene("Camp");
    ASSERT_NE(TutorialManager::Instance.Get(), nullptr);
    int started = 0, ended = 0;
    TutorialManager::Instance->TutorialStepStartEvent.Add([&](TutorialBase*) { ++started; });
    TutorialManager::Instance->TutorialStepEndEvent.Add([&](TutorialBase*) { ++ended; });
    Step();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Helper("CutTree")->IsThisAvailable());
    EXPECT_TRUE(Helper("SaveTheFirstWorker")->IsStepLive);
}

TEST_F(TutorialStepTest, TheWoodlotStepWaitsForTheFactoryWorkerThenAsksForOneCameraShot) {
    Start("Camp", [](Game&) {
        for (const char* key : {"CutTree", "SaveTheFirstWorker", "MakePlanks"})
            Prefs::SetBool(std::string("Tutorial_") + key, false);
    });
    Step();
    ASSERT_TRUE(Helper("OpenWoodlot")->IsStepLive);
    CameraFollow* camera = CameraFollow::Instance.Get();
    ASSERT_NE(camera, nullptr);
    // The shot is of the Woodlot's way in: its pad and price, the water where it will rise.
    Node* woodlot = Find("Woodlot/UnlockArea");
    auto onWoodlot = [&] { return camera->currentTarget.Get() == woodlot; };
    EXPECT_FALSE(RunUntil(onWoodlot, 4.f)) << "no shot before the factory has its worker";
    EXPECT_FALSE(ArrowDrawn());

    Get<Factory_WoodToPlank>("Factory1")->SetDoesHaveWorker(true);
    EXPECT_TRUE(RunUntil(onWoodlot, 4.f)) << "the camera shows the Woodlot";
    EXPECT_FALSE(ArrowDrawn()) << "the arrow waits for the Woodlot's price";
    ASSERT_TRUE(RunUntil([&] { return !onWoodlot(); }, 6.f)) << "and comes back";
    EXPECT_FALSE(RunUntil(onWoodlot, 6.f)) << "once";

    // With the price carried, the arrow leads to the Woodlot's unlock area.
    Give("Wood", 40);
    Give("WoodPlank", 10);
    Step();
    EXPECT_TRUE(ArrowDrawn());
}

}  // namespace
}  // namespace holdout::testing
