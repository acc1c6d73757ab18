// The screens of the world, played through the scripted pointer: the start screen gives way to the
// in-game panel, the settings switches store themselves, the upgrade panel sells capacity and
// speed for cash (and says no to what the cash does not cover); and the panel framework's counting
// and events underneath.
#include "core/PlayerMaxCapacity.h"
#include "core/PlayerResourceCount.h"
#include "core/PlayerSpeed.h"
#include "core/Prefs.h"
#include "pickups/PickupManager.h"
#include "pickups/ResourcePickup_TriggerAbsorb.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"
#include "ui/GamePlayPanel.h"
#include "ui/GameUIPanelsManager.h"
#include "ui/PanelEvent.h"
#include "ui/Setting.h"
#include "ui/ShoppingPanel.h"
#include "ui/StartPanel.h"
#include "ui/UIPanelEventConnector.h"
#include "ui/UIShaker.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradeShop.h"

namespace holdout::testing {
namespace {

// Runs the camp scene and drives it by scripted taps and walks, then reads panels, labels and
// stored preferences to see what each tap did. Each test calls StartCamp first; those that use the
// in-game panel call TapToStart next, because its content stays hidden until the start screen is
// gone. Taps on widgets go through TapOn, which turns a node path into a screen point. The last
// test leaves the pointer aside and calls the panels directly, watching the static count of open
// panels that they share.
class Screens : public GameWorld {
protected:
    // A failed ASSERT in a helper leaves only the helper, so the test body still goes on after it.
    void StartCamp() {
        Start("Camp");
        ASSERT_NE(Player(), nullptr);
    }
    /// Taps the middle of a node's rect on the screen, as a finger would.
    void TapOn(const std::string& path) {
        // The checks run in order so that a wrong path, a hidden node and a node without a rect
        // each fail with their own message, before any tap is sent.
        Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        // A hidden node would still have a rect, and a tap there would land on whatever else is at
        // that point.
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is not on the screen";
        auto* rect = node->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        Pointer().Tap(rect->ScreenRect().Center());
        // The scripted tap is played out and two more frames run before returning, so callers can
        // check the outcome on their next line.
        Play();
        Step(2);
    }
    /// The first touch starts the game.
    void TapToStart() {
        // A bare screen point, with no node looked up: on the start screen the touch need not hit
        // a particular widget.
        Pointer().Tap({270.f, 300.f});
        Play();
        Step(2);
    }
    Text* TextAt(const std::string& path) { return Get<Text>(path); }
    int Cash() { return Carried("Cash"); }
    void GiveCash(int amount) { Inventory()->Add(Item("Cash"), amount, nullptr); }

    // These point at the content below a panel, not at the panel's own node: the component is
    // fetched from "Hud/GamePlay", while visibility is read from its Content child.
    static constexpr const char* kGame = "Hud/GamePlay/Content";
    static constexpr const char* kMenu = "Hud/GamePlay/Content/Settings/Menu";
    static constexpr const char* kShop = "Hud/UpgradePanel/Content/Window";
};

TEST_F(Screens, TheFirstTouchHidesTheStartScreenAndShowsTheInGamePanel) {
    StartCamp();
    auto* start = Get<StartPanel>("Hud/Start");
    auto* game = Get<GamePlayPanel>("Hud/GamePlay");
    ASSERT_TRUE(start && game);
    EXPECT_TRUE(start->IsActive());
    EXPECT_FALSE(Find(kGame)->ActiveInHierarchy());
    TapToStart();
    EXPECT_FALSE(start->IsActive());
    // ActiveSelf shows that the content node itself was switched off, not merely hidden by a
    // parent.
    EXPECT_FALSE(Find("Hud/Start/Content")->ActiveSelf());
    EXPECT_TRUE(game->IsActive());
    EXPECT_TRUE(Find(kGame)->ActiveInHierarchy());
    // The start panel counted as 1; hiding it and showing the in-game panel leaves the count at 1
    // again.
    EXPECT_EQ(GameUIPanelsManager::activePanels, 1);
}

TEST_F(Screens, AFreshInstallShowsBothSwitchesOnAndATapStoresEachOffAndOnAgain) {
    StartCamp();
    TapToStart();
    EXPECT_FALSE(Find(kMenu)->ActiveInHierarchy());
    TapOn(std::string(kGame) + "/Gear");
    // Gives the menu time to open before its switches are looked at.
    RunFor(0.3f);
    ASSERT_TRUE(Find(kMenu)->ActiveInHierarchy()) << "the gear opens the menu";
    auto* setting = Get<Setting>(std::string(kGame) + "/Settings");
    EXPECT_EQ(Get<Image>(std::string(kMenu) + "/Vibrate")->sprite, setting->vibrateOn);
    EXPECT_EQ(Get<Image>(std::string(kMenu) + "/Sound")->sprite, setting->soundOn);
    // Showing the default "on" must not write it: the key appears only with the first tap.
    EXPECT_FALSE(Prefs::HasKey("Vibrate"));

    TapOn(std::string(kMenu) + "/Vibrate");
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Prefs::GetInt("Vibrate", -1), 0);
    EXPECT_EQ(Get<Image>(std::string(kMenu) + "/Vibrate")->sprite, setting->vibrateOff);
    TapOn(std::string(kMenu) + "/Sound");
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    EXPECT_EQ(Get<Image>(std::string(kMenu) + "/Sound")->sprite, setting->soundOff);
    TapOn(std::string(kMenu) + "/Vibrate");
    // The second tap flips the stored 0 back to 1, so the switch works from its current state.
    EXPECT_EQ(Prefs::GetInt("Vibrate", -1), 1);

    TapOn(std::string(kGame) + "/Gear");
    RunFor(0.3f);
    EXPECT_FALSE(Find(kMenu)->ActiveInHierarchy()) << "the gear closes it again";
}

TEST_F(Screens, BuyingCapacityRaisesTheLimitAtOnceIsStoredAndTooLittleCashBuysNothing) {
    StartCamp();
    TapToStart();
    Give("Wood", 30);
    EXPECT_EQ(TextAt("Hud/CapacityDisplay/Amount")->GetText(), "MAXED");
    // A wood pickup on the path: touched while full, it stays on the ground.
    auto* pickup =
        ResourcePickup_TriggerAbsorb::Create(Item("Wood")->TriggerPickupTemplate(), nullptr, false, 1.f);
    ASSERT_NE(pickup, nullptr);
    pickup->SendPickSplash(Position() + Vec3(0.f, 0.5f, 2.5f));
    RunFor(0.8f);
    const Vec3 at = pickup->splashPos;
    const Vec3 home = Position();
    ASSERT_TRUE(WalkTo(at, 0.3f));
    RunFor(0.3f);
    EXPECT_EQ(Carried("Wood"), 30) << "full: the pickup is refused";
    ASSERT_TRUE(WalkTo(home, 0.3f));

    // 40 cash is short of the first step's 50: nothing is bought.
    GiveCash(40);
    TapOn(std::string(kGame) + "/Upgrades");
    ASSERT_TRUE(Find(kShop)->ActiveInHierarchy()) << "the upgrade button opens the panel";
    EXPECT_EQ(TextAt(std::string(kShop) + "/Capacity/Buy/Price")->GetText(), "50");
    // What cannot be bought looks so: the button dimmed, its price in red.
    auto* shop = Get<UpgradeShop>(kShop);
    auto* button = Get<Image>(std::string(kShop) + "/Capacity/Buy");
    EXPECT_EQ(button->color, shop->unaffordableColor);
    EXPECT_EQ(TextAt(std::string(kShop) + "/Capacity/Buy/Price")->color, shop->tooDearPriceColor);
    auto* rect = Get<RectTransform>(std::string(kShop) + "/Capacity/Buy");
    const glm::vec2 rest = rect->AnchoredPosition();
    TapOn(std::string(kShop) + "/Capacity/Buy");
    EXPECT_EQ(PlayerMaxCapacity::Value(), 30);
    EXPECT_EQ(Cash(), 40);
    // ...and a tap on it says no: the button shakes, then settles where it was.
    EXPECT_TRUE(Get<UIShaker>(std::string(kShop) + "/Capacity/Buy")->IsShaking());
    EXPECT_NE(rect->AnchoredPosition(), rest);
    RunFor(0.5f);
    EXPECT_EQ(rect->AnchoredPosition(), rest);

    GiveCash(20);
    EXPECT_EQ(button->color, shop->affordableColor) << "the cash covers it now";
    EXPECT_EQ(TextAt(std::string(kShop) + "/Capacity/Buy/Price")->color, shop->priceColor);
    TapOn(std::string(kShop) + "/Capacity/Buy");
    EXPECT_FALSE(Get<UIShaker>(std::string(kShop) + "/Capacity/Buy")->IsShaking());
    EXPECT_EQ(PlayerMaxCapacity::Value(), 40);
    EXPECT_EQ(Cash(), 10);
    EXPECT_EQ(Prefs::GetInt("PlayerMaxCapacity", -1), 40);
    EXPECT_EQ(TextAt("Hud/CapacityDisplay/Amount")->GetText(), "30 / 40") << "the counter follows at once";
    EXPECT_EQ(TextAt(std::string(kShop) + "/Capacity/Value")->GetText(), "40 > 50");
    TapOn(std::string(kShop) + "/Close");
    EXPECT_FALSE(Find(kShop)->ActiveInHierarchy());

    ASSERT_TRUE(WalkTo(at, 0.3f));
    RunFor(0.6f);
    EXPECT_EQ(Carried("Wood"), 31) << "the pickup refused at the old limit is taken now";

    Restart();
    EXPECT_EQ(PlayerMaxCapacity::Value(), 40) << "the bought step survives a restart";
    const std::string shown = TextAt("Hud/CapacityDisplay/Amount")->GetText();
    EXPECT_EQ(shown.substr(shown.size() - 5), " / 40") << shown;
}

TEST_F(Screens, BuyingSpeedMakesThePlayerWalkFasterAtOnce) {
    StartCamp();
    TapToStart();
    GiveCash(100);
    TapOn(std::string(kGame) + "/Upgrades");
    TapOn(std::string(kShop) + "/Speed/Buy");
    // The first step costs 60 of the 100 cash and lifts the speed from 6 to 6.6.
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), 6.6f);
    EXPECT_EQ(Cash(), 40);
    // With 40 cash left the second tap must change nothing.
    TapOn(std::string(kShop) + "/Speed/Buy");
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), 6.6f) << "the next step costs 150";
    TapOn(std::string(kShop) + "/Close");
    // At full tilt along the open shore west of the start, half a second covers the new speed's
    // distance (3.3 m), more than the old one's (3 m).
    Touch({-220.f, 0.f});
    // A second of walking first, so that the measured half second contains no start from rest.
    RunFor(1.f);
    const Vec3 from = Position();
    RunFor(0.5f);
    const float walked = std::abs(Position().x - from.x);
    Release();
    // The lower bound lies midway between 3 m at the old speed and 3.3 m at the new one, so
    // walking at the old speed fails here.
    EXPECT_GT(walked, 3.15f) << walked;
    EXPECT_LT(walked, 3.45f) << walked;
}

TEST_F(Screens, PanelsAreCountedOnceAndEventsConnectTheLastPanelEnabled) {
    StartCamp();
    // Two more panels on the screen: the shop and a second upgrade panel.
    Node* shopNode = ActiveScene().CreateNode("Shop");
    Node* shopContent = Node::Create("Content", shopNode);
    auto* shop = shopNode->AddComponent<ShoppingPanel>();
    shop->content = Ref<Node>(shopContent);
    // The start panel is open from the beginning; hiding it brings the count to 0, the baseline
    // for the numbers below.
    Get<StartPanel>("Hud/Start")->Hide();
    ASSERT_EQ(GameUIPanelsManager::activePanels, 0);
    int shows = 0, hides = 0;
    // The lambdas hold references to the local counters, so they must not be called after the test
    // body ends.
    auto s1 = GameUIPanelsManager::OnAnyPanelShow.Subscribe([&] { ++shows; });
    auto s2 = GameUIPanelsManager::OnAllPanelsHide.Subscribe([&] { ++hides; });

    ShoppingPanel::ShowPanel();
    UpgradePanel::ShowPanel();
    // Two panels opened but one event: it fires when the count leaves 0, not for the step from 1
    // to 2.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 2);
    ShoppingPanel::ShowPanel();
    EXPECT_EQ(GameUIPanelsManager::activePanels, 2) << "showing a shown panel does nothing";
    ShoppingPanel::HidePanel();
    // Going from 2 to 1 is silent; the all-hidden event waits until the last panel closes.
    EXPECT_EQ(hides, 0);
    UpgradePanel::HidePanel();
    EXPECT_EQ(hides, 1);

    // A destroyed open panel is counted out.
    ShoppingPanel::ShowPanel();
    EXPECT_EQ(GameUIPanelsManager::activePanels, 1);
    Destroy(shopNode);
    // The destruction gets a frame to take effect before the count is read.
    Step();
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
    ShoppingPanel::ShowPanel();  // no instance: nothing

    // The upgrade panel's event: a second connector takes it over; disabling either clears it.
    auto* event = Asset<PanelEvent>("ui/panels/UpgradePanel");
    event->Show();
    EXPECT_TRUE(UpgradePanel::Instance->IsActive());
    event->Hide();
    Node* otherNode = ActiveScene().CreateNode("Other");
    Node::Create("Content", otherNode);
    auto* other = otherNode->AddComponent<ShoppingPanel>();
    auto* connector = otherNode->AddComponent<UIPanelEventConnector>();
    connector->panelEvent = event;
    // A connector hooks its panel to the event when it is enabled. Turning it off, filling in the
    // panel and turning it on again makes that happen with both fields set.
    connector->SetEnabled(false);
    connector->uiPanel = Ref<GameUIPanel>(other);
    connector->SetEnabled(true);
    event->Show();
    EXPECT_TRUE(other->IsActive());
    // The event holds one panel at a time: the later connection replaces the upgrade panel instead
    // of joining it.
    EXPECT_FALSE(UpgradePanel::Instance->IsActive());
    other->Hide();
    // Disabling does not hand the event back to the upgrade panel, so the next Show reaches
    // neither.
    connector->SetEnabled(false);
    event->Show();
    EXPECT_FALSE(other->IsActive());
    EXPECT_FALSE(UpgradePanel::Instance->IsActive()) << "the event is cleared";
}

}  // namespace
}  // namespace holdout::testing
