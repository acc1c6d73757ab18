// Vibration pulses confirming item transfers, counted by the desktop's stand-in vibrator: heavy
// clicks for a pickup absorbed and an item a demander takes, light ones for the payer's items;
// below API level 29 a short pulse rate-limited by the manager's interval; the switch honoured.
#include <vector>

#include "economy/ResourceDemander.h"
#include "economy/ResourcePayer.h"
#include "feedback/SplashData.h"
#include "inventory/InventoryItemTypes.h"
#include "pickups/ResourcePickup_TriggerAbsorb.h"
#include "platform/device/DesktopVibration.h"
#include "services/VibrationManager.h"
#include "support/GameWorld.h"

namespace holdout::testing {
namespace {

/// The smallest demander: a fixed list of demands.
class ListDemander : public ResourceDemander<IInventory, SavableDemandInfo> {
public:
    std::vector<SavableDemandInfo> demands;
    const std::vector<SavableDemandInfo>& CurrentDemandInfo() const override { return demands; }
};

class Haptics : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        AddScene("Yard", R"({ "nodes": [ )" + ManagersJson() + ", " + ServicesJson() + R"(,
    { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
    { "template": "player/Player", "name": "Player", "position": [0, 0, 0] },
    )" + CameraAndHudJson() + " ] }");
        Start("Yard");
        ASSERT_NE(Player(), nullptr);
        ASSERT_NE(VibrationManager::Instance.Get(), nullptr);
        Vibrator().Reset();
    }
    DesktopVibration& Vibrator() { return GetGame().Vibrator(); }
    /// The device changed: the manager reads it again when it is next enabled.
    void UseDevice(int apiLevel, bool hasVibrator = true) {
        Vibrator().SetApiLevel(apiLevel);
        Vibrator().SetHasVibrator(hasVibrator);
        VibrationManager::Instance->SetEnabled(false);
        VibrationManager::Instance->SetEnabled(true);
        Vibrator().Reset();
    }
};

TEST_F(Haptics, APickupAndADemandersTakeGiveHeavyClicksAndThePayersItemsLightOnes) {
    // A wood pickup in front of the player, walked onto.
    auto* pickup =
        ResourcePickup_TriggerAbsorb::Create(Item("Wood")->TriggerPickupTemplate(), nullptr, false, 1.f);
    ASSERT_NE(pickup, nullptr);
    pickup->SendPickSplash(Vec3(0.f, 0.5f, 2.5f));
    RunFor(0.8f);
    ASSERT_TRUE(WalkTo(pickup->splashPos, 0.3f));
    RunFor(0.6f);
    ASSERT_EQ(Carried("Wood"), 1);
    EXPECT_EQ(Vibrator().Count(HapticEffect::HeavyClick), 1);
    EXPECT_EQ(Vibrator().PulseCount(), 1);

    Node* till = ActiveScene().CreateNode("Till");
    auto* demander = till->AddComponent<ListDemander>();
    SavableDemandInfo demand;
    demand.item = Item("Wood");
    demand.demandAmount = 1;
    Give("Wood", 4);
    for (int i = 0; i < 3; ++i) demander->CollectItems(Inventory(), demand);
    EXPECT_EQ(Vibrator().Count(HapticEffect::HeavyClick), 1 + 3) << "one per item taken";

    auto* payer = till->AddComponent<ResourcePayer>();
    payer->cashItemInfo = Asset<InventoryItem_Cash>("items/Cash");
    for (Ref<SplashData3D>* data :
         {&payer->cashSplashPosData, &payer->cashSplashRotData, &payer->cashSplashScaleData}) {
        auto* d = till->AddComponent<SplashData3D>();
        d->durationRange = {0.3f, 0.3f};
        *data = Ref<SplashData3D>(d);
    }
    payer->SetInitials(Inventory(), Player()->GetNode());
    Give("Cash", 10);
    for (int i = 0; i < 2; ++i) payer->PayResource(Item("Cash"), i, 10, 0.f);
    EXPECT_EQ(Vibrator().Count(HapticEffect::Click), 2) << "one light click per item flown";
    EXPECT_EQ(Vibrator().PulseCount(), 1 + 3 + 2);
}

TEST_F(Haptics, BelowApiLevel29AClickIsAShortPulseAndTheIntervalThrottlesIt) {
    VibrationManager::Instance->minInterval = 0.05f;
    struct Case {
        int apiLevel;
        bool hasVibrator;
        int pulsesOfTwoClicksInOneFrame;
        const char* kind;
    };
    const Case cases[] = {
        {29, true, 2, "predefined"},  // the predefined effects are not throttled
        {28, true, 1, "oneShot"},     // a 9 ms pulse at amplitude 12, the second within 0.05 s dropped
        {25, true, 1, "legacy"},      // before vibration effects: the plain pulse
        {28, false, 0, ""},           // no vibrator: nothing, and no error
    };
    for (const Case& c : cases) {
        RunFor(0.1f);  // the last case's pulse is past the interval
        UseDevice(c.apiLevel, c.hasVibrator);
        VibrationManager::CLICK();
        VibrationManager::HEAVY_CLICK();
        ASSERT_EQ(Vibrator().PulseCount(), c.pulsesOfTwoClicksInOneFrame) << "API level " << c.apiLevel;
        if (c.pulsesOfTwoClicksInOneFrame == 0) continue;
        EXPECT_EQ(Vibrator().Pulses()[0].kind, c.kind);
        if (c.apiLevel == 28) {
            EXPECT_EQ(Vibrator().Pulses()[0].milliseconds, 9);
            EXPECT_EQ(Vibrator().Pulses()[0].amplitude, 12);
        }
        RunFor(0.1f);
        VibrationManager::TICK();
        EXPECT_EQ(Vibrator().PulseCount(), c.pulsesOfTwoClicksInOneFrame + 1) << "after the interval";
    }
}

TEST_F(Haptics, TheVibrateSwitchOffSilencesEveryPath) {
    for (int apiLevel : {29, 28}) {
        UseDevice(apiLevel);
        VibrationManager::SetVibrationOn(false);
        VibrationManager::CLICK();
        VibrationManager::Instance->CreateOneShot(20);
        EXPECT_EQ(Vibrator().PulseCount(), 0) << "API level " << apiLevel;
        VibrationManager::SetVibrationOn(true);
        RunFor(0.1f);
        VibrationManager::CLICK();
        EXPECT_EQ(Vibrator().PulseCount(), 1) << "API level " << apiLevel;
    }
}

}  // namespace
}  // namespace holdout::testing
