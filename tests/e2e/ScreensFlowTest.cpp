// The game as a player meets it, through the scripted pointer: the loading screen's bar fills, the
// world comes in, a tap starts the game; the gear opens the settings, and sound and vibration
// switched off stay off after a restart (nothing sounds, nothing vibrates), until switched on.
#include <set>

#include "core/Prefs.h"
#include "pickups/ResourcePickup_TriggerAbsorb.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/DesktopVibration.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioManager.h"
#include "services/AudioSourcePool.h"
#include "services/VibrationManager.h"
#include "support/GameWorld.h"
#include "ui/Setting.h"
#include "world/Loading.h"

namespace holdout::testing {
namespace {

class ScreensFlow : public GameWorld {
protected:
    std::string SceneName() const { return GetEngine().Scenes().ActiveScene().Name(); }

    /// From the loading screen into the world; true when the bar was seen part way.
    bool LoadIntoTheWorld() {
        bool sawPartWay = false;
        for (int frame = 0; frame < 60 * 10 && SceneName() == "Loading"; ++frame) {
            if (Image* bar = Get<Image>("LoadingScreen/Bar/Fill"))
                sawPartWay |= bar->fillAmount > 0.2f && bar->fillAmount < 0.8f;
            Step();
        }
        Step();
        return sawPartWay;
    }
    void TapOn(const std::string& path) {
        Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path;
        Pointer().Tap(node->GetComponent<RectTransform>()->ScreenRect().Center());
        Play();
        Step(2);
    }
    void OpenSettingsAndFlipBoth() {
        Pointer().Tap({270.f, 300.f});  // the start screen
        Play();
        Step(2);
        TapOn("Hud/GamePlay/Content/Gear");
        RunFor(0.3f);
        TapOn("Hud/GamePlay/Content/Settings/Menu/Vibrate");
        TapOn("Hud/GamePlay/Content/Settings/Menu/Sound");
    }
    /// Walks onto a wood pickup dropped ahead and then to the trees west of the shelter, and
    /// chops for a while; how many sources played.
    int ChopAWhile() {
        std::set<const AudioSource*> heard;
        auto listen = [&] {
            for (ClipType type : {ClipType::sfx, ClipType::music})
                if (AudioSourcePool* pool = AudioManager::Pool(type))
                    for (const auto& s : pool->AllSource)
                        if (s && s->IsPlaying()) heard.insert(s.Get());
        };
        auto* pickup =
            ResourcePickup_TriggerAbsorb::Create(Item("Wood")->TriggerPickupTemplate(), nullptr, false, 1.f);
        if (!pickup) return -1;
        pickup->SendPickSplash(Position() + Vec3(-1.5f, 0.5f, 1.2f));
        RunFor(0.8f);
        WalkTo(pickup->splashPos, 0.3f);
        Pointer().Press(kMiddle);
        Pointer().MoveTo(kMiddle + Vec2(-220.f, 173.f));
        for (int i = 0; i < 60 * 5 && Position().x > -6.9f; ++i) {
            Step();
            listen();
        }
        Pointer().Release();
        for (int i = 0; i < 60 * 4; ++i) {
            Step();
            listen();
        }
        return static_cast<int>(heard.size());
    }
};

TEST_F(ScreensFlow, SoundAndVibrationSwitchedOffStayOffAfterARestartUntilSwitchedOn) {
    Start("Loading");
    ASSERT_EQ(SceneName(), "Loading");
    EXPECT_TRUE(LoadIntoTheWorld()) << "the progress bar shows the load";
    ASSERT_EQ(SceneName(), "Camp");
    ASSERT_NE(Player(), nullptr);

    OpenSettingsAndFlipBoth();
    EXPECT_EQ(Prefs::GetInt("Vibrate", -1), 0);
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);

    Restart();
    LoadIntoTheWorld();
    ASSERT_EQ(SceneName(), "Camp");
    EXPECT_FALSE(VibrationManager::IsVibrationOn());
    EXPECT_FALSE(AudioManager::IsSoundOn());
    GetGame().Vibrator().Reset();
    EXPECT_EQ(ChopAWhile(), 0) << "no source plays";
    EXPECT_GT(Carried("Wood"), 0) << "the chopping happened";
    EXPECT_EQ(GetGame().Vibrator().PulseCount(), 0) << "no pulse";

    OpenSettingsAndFlipBoth();
    Restart();
    LoadIntoTheWorld();
    ASSERT_EQ(SceneName(), "Camp");
    Pointer().Tap({270.f, 300.f});
    Play();
    TapOn("Hud/GamePlay/Content/Gear");
    RunFor(0.3f);
    auto* setting = Get<Setting>("Hud/GamePlay/Content/Settings");
    EXPECT_EQ(Get<Image>("Hud/GamePlay/Content/Settings/Menu/Sound")->sprite, setting->soundOn);
    EXPECT_GT(ChopAWhile(), 1) << "the music and the chops";
    EXPECT_GT(GetGame().Vibrator().Count(HapticEffect::HeavyClick), 0) << "the wood pickup absorbed";
}

}  // namespace
}  // namespace holdout::testing
