// The loading screen, first of the scene list: the bar creeps up at most 0.006 a frame, and the
// world comes in only once the bar has caught up with the load, the screen's own animation has
// said it is done, and one more second has passed.
#include "platform/anim/Animation.h"
#include "platform/ui/Image.h"
#include "support/GameWorld.h"
#include "world/Loading.h"

namespace holdout::testing {
namespace {

class LoadingScreen : public GameWorld {
protected:
    std::string SceneName() const { return GetEngine().Scenes().ActiveScene().Name(); }
    Image* Bar() const { return Get<Image>("LoadingScreen/Bar/Fill"); }
};

TEST_F(LoadingScreen, TheBarCreepsUpAndTheWorldComesInAfterTheAnimationAndOneSecond) {
    Start("Loading");
    ASSERT_EQ(SceneName(), "Loading");
    Loading* loading = Get<Loading>("LoadingScreen");
    ASSERT_NE(loading, nullptr);
    // Hold the screen's own animation: however far the load gets, the world waits for it.
    Get<Animation>("LoadingScreen")->Stop();
    float last = 0.f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        ASSERT_EQ(SceneName(), "Loading") << "frame " << frame;
        const float shown = loading->DisplayedProgress();
        EXPECT_LE(shown - last, 0.006f + 1e-5f) << "frame " << frame;
        EXPECT_FLOAT_EQ(Bar()->fillAmount, shown);
        last = shown;
    }
    EXPECT_GT(last, 0.88f) << "the bar caught up with a load held at 0.9";
    EXPECT_FALSE(loading->IsLoadingDone());

    loading->OnLoadingDone();
    int frames = 0;
    while (SceneName() == "Loading" && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_EQ(SceneName(), "Camp");
    EXPECT_GE(frames, 60) << "one second after the screen said it was done";
    EXPECT_LE(frames, 64);
}

TEST_F(LoadingScreen, AFastLoadStillWaitsForTheBarToCatchUpBeforeTheWorldComesIn) {
    Start("Loading");
    Loading* loading = Get<Loading>("LoadingScreen");
    ASSERT_NE(loading, nullptr);
    // The screen is done at once; the load reports 0.9 within a frame or two.
    loading->OnLoadingDone();
    int frames = 0;
    float shownBefore = 0.f;
    while (SceneName() == "Loading" && frames < 900) {
        shownBefore = loading->DisplayedProgress();
        Step();
        ++frames;
    }
    EXPECT_EQ(SceneName(), "Camp");
    // About 150 frames of catching up at 0.006 a frame, then the second.
    EXPECT_GE(frames, 140 + 60);
    EXPECT_LE(frames, 160 + 66);
    EXPECT_GT(shownBefore, 0.88f);
}

}  // namespace
}  // namespace holdout::testing
