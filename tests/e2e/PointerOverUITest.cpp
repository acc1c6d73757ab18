// A touch that starts on the UI belongs to the UI: through the whole game, a press on a button
// clicks it and never moves the player, while the same drag elsewhere walks.
#include "core/PlayerProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"

namespace holdout::testing {
namespace {

class PointerOverUITest : public GameHarness {
protected:
    PlayerController* Player() {
        auto* provider = Assets().Get<PlayerProvider>("player/PlayerProvider");
        return provider ? provider->GetPlayerController() : nullptr;
    }
    /// Drags up the screen from `from` and holds for a second, then lets go; how far the player went.
    float Walked(glm::vec2 from) {
        const Vec3 start = Player()->GetNode()->Position();
        Pointer().Press(from);
        Pointer().MoveTo(from + glm::vec2(20.f, 40.f));
        Pointer().Wait(1.f);
        Pointer().Release();
        Play();
        RunFor(1.f);
        const Vec3 moved = Player()->GetNode()->Position() - start;
        return std::sqrt(moved.x * moved.x + moved.z * moved.z);
    }
};

TEST_F(PointerOverUITest, APressOnAButtonClicksItAndNeverMovesThePlayer) {
    AddTestWorld();
    Start("TestWorld");
    ASSERT_NE(Player(), nullptr);
    // 400 x 300 canvas units at the centre: 200 x 150 pixels around (270, 480) on a 540 x 960 screen.
    Node* canvas = CreateUIElement("Canvas", nullptr)->GetNode();
    canvas->AddComponent<Canvas>();
    RectTransform* rt = CreateUIElement("Button", canvas);
    rt->SetSizeDelta({400, 300});
    rt->GetNode()->AddComponent<Image>();
    auto* button = rt->GetNode()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Step();

    EXPECT_LT(Walked({270.f, 480.f}), 0.01f);
    EXPECT_FALSE(Player()->IsMoving());
    EXPECT_EQ(clicks, 1);

    EXPECT_GT(Walked({270.f, 200.f}), 1.f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace holdout::testing
