// Unlock areas on the field: when payment starts and pauses, what a hidden area takes, a free
// object, the lock sign's pop-up and the requested-items panel.
#include <cmath>

#include "core/LevelNumber.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/LockSign.h"
#include "world/PlatformUnlockItemDisplayer.h"
#include "world/UnlockWorld.h"
#include "world/Unlocker_Standard.h"

namespace holdout::testing {
namespace {

class UnlockerTest : public UnlockWorld {};

// Payment needs wood in hand and a player at rest, so the test keeps the first condition true
// throughout and changes only the second. With 20 wood carried, a count of zero can only come from
// the movement.
TEST_F(UnlockerTest, MovingOnThePadPausesPaymentAndStandingTimeUntilThePlayerStandsStill) {
    StartWith("");
    Give("Wood", 20);
    Unlocker_Platform* woodlot = Unlocker("Woodlot/UnlockArea");
    ASSERT_NE(woodlot, nullptr);
    // Walk onto the pad, then shuffle left and right on it with the joystick for three seconds.
    Place(kWoodlotPad - Vec3(0.f, 0.f, 3.f));
    // The press stays down through the walk and the shuffle until Release(). Each MoveTo is an
    // offset from this same point, so +200 in y walks towards +z, and a sideways offset moves
    // along x alone.
    Pointer().Press(kMiddle);
    for (int i = 0; i < 90 && Position().z < kWoodlotPad.z - 0.5f; ++i) {
        Pointer().MoveTo(kMiddle + Vec2(0.f, 200.f));
        Step();
    }
    // The walk loop also ends after 90 steps without arriving, so this tells reaching the pad from
    // running out of steps.
    ASSERT_GT(Position().z, kWoodlotPad.z - 1.2f) << "on the pad";
    for (int i = 0; i < 180; ++i) {
        // The side flips every 12 steps: steps 0 to 11 go left, 12 to 23 right. The swing stays
        // short enough to remain on the pad and never settles in one place.
        const float side = ((i / 12) % 2 == 0) ? -1.f : 1.f;
        Pointer().MoveTo(kMiddle + Vec2(side * 200.f, 0.f));
        Step();
        ASSERT_LT(std::abs(Position().x), 1.4f) << "the shuffle stays on the pad";
    }
    EXPECT_EQ(Provided("Woodlot", "Wood"), 0) << "nothing is paid while moving";
    EXPECT_FLOAT_EQ(woodlot->stayTime, 0.f) << "standing time does not grow while moving";
    Pointer().Release();
    ASSERT_TRUE(RunUntil([&] { return !Player()->IsMoving(); }, 2.f));
    // The clock is read once IsMoving() turns false, not at the release, because the wait under
    // test counts from rest and the player may take a moment to stop.
    const float stoppedAt = Time::GameTime();
    EXPECT_EQ(Provided("Woodlot", "Wood"), 0);
    ASSERT_TRUE(RunUntil([] { return Provided("Woodlot", "Wood") > 0; }, 3.f));
    // The first step waits rateCurve(0) = 0.5 s from coming to rest.
    EXPECT_NEAR(Time::GameTime() - stoppedAt, 0.5f, 0.05f);
    // RunUntil returns on the first step that sees a payment, so a count of one shows that the
    // first payment is a single piece of wood, not a batch.
    EXPECT_EQ(Provided("Woodlot", "Wood"), 1);
}

TEST_F(UnlockerTest, BelowItsShowLevelAnAreaIsHiddenAndTakesNothing) {
    // Shows from level 7 - 2 = 5; the game is at level 1.
    StartWith(Area("Ruins", Vec3(-8.f, 0.f, 0.f),
                   R"({ "prefsKey": "Ruins", "unlockLevel": 7, "graphicShowLevelOffset": 2,
                        "unlockResources": [ { "item": {"asset": "items/Wood"}, "amount": 5 } ] })"));
    // Twice the price of 5, so the area takes nothing because it is hidden and not because the
    // player is short.
    Give("Wood", 10);
    EXPECT_FALSE(Find("Ruins/Objects")->ActiveInHierarchy()) << "the pad and its panel are hidden";
    EXPECT_FALSE(Find("Ruins/LockSign")->ActiveInHierarchy()) << "so is the lock sign";
    Place(Vec3(-8.f, 0.f, 0.f));
    RunFor(3.f);
    EXPECT_EQ(Provided("Ruins", "Wood"), 0);
    EXPECT_EQ(Carried("Wood"), 10);
}

TEST_F(UnlockerTest, AFreeCashPricedObjectIsReleasedAtFirstStartWithoutPayment) {
    StartWith(R"({ "template": "world1/CampLamp", "name": "Lamp", "position": [6, 0, 0],
      "overrides": { "UnlockArea#Unlocker_Standard": { "data": {
        "prefsKey": "FreeLamp", "isObjectLockedByDefault": false, "unlockLevel": 1, "unlockPrice": 10 } } } })");
    auto* lamp = Get<Unlocker_Standard>("Lamp/UnlockArea");
    ASSERT_NE(lamp, nullptr);
    int announced = 0;
    // The listener is added after the scene has started and still has to hear the release, so the
    // announcement must come during the steps that follow, and exactly once.
    lamp->onUnlockedEvent.Add([&] { ++announced; });
    RunFor(0.2f);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(Find("Lamp/Lamp")->ActiveSelf()) << "the object shows";
    EXPECT_FALSE(Find("Lamp/UnlockArea")->ActiveSelf()) << "the area goes";
    EXPECT_TRUE(Prefs::GetBool("FreeLamp"));
    EXPECT_EQ(Prefs::GetInt("PaidPriceFreeLamp"), 0);
    // A stored zero and a missing key could both read as 0 above; this check shows that no payment
    // record was written at all. The unlocked flag has its own key, the bare prefsKey.
    EXPECT_FALSE(Prefs::HasKey("PaidPriceFreeLamp")) << "nothing was paid";

    // At the next start it is simply unlocked.
    Restart();
    RunFor(0.2f);
    EXPECT_TRUE(Find("Lamp/Lamp")->ActiveSelf());
    EXPECT_FALSE(Find("Lamp/UnlockArea")->ActiveSelf());
}

TEST_F(UnlockerTest, ACashPricedObjectTakesCashInBatchesUntilItsPriceIsMet) {
    StartWith(R"({ "template": "world1/CampLamp", "name": "Lamp", "position": [6, 0, 0] })");
    Give("Cash", 25);
    Place(Vec3(6.f, 0.f, 0.f));
    ASSERT_TRUE(RunUntil([&] { return Find("Lamp/Lamp")->ActiveSelf(); }, 10.f));
    // The template's own prefsKey and price apply here, since the scene overrides neither. Of the
    // 25 cash, 10 is recorded as paid and 15 is left, so the last batch must not overshoot the
    // price.
    EXPECT_EQ(Prefs::GetInt("PaidPriceCampLamp"), 10);
    EXPECT_EQ(Carried("Cash"), 15);
    RunFor(0.5f);
    EXPECT_FALSE(Find("Lamp/UnlockArea")->ActiveSelf());
    Restart();
    RunFor(0.2f);
    EXPECT_TRUE(Find("Lamp/Lamp")->ActiveSelf());
    EXPECT_EQ(Carried("Cash"), 15) << "not paid again";
}

// A stored amount above the price (a price authored lower after the fact) counts as paid, and a payment
// is never negative: nothing is handed back.
TEST_F(UnlockerTest, ACashPricedObjectWhoseStoredPaymentPassesItsPriceIsUnlocked) {
    StartWith(R"({ "template": "world1/CampLamp", "name": "Lamp", "position": [6, 0, 0] })",
              [](Game&) { Prefs::SetInt("PaidPriceCampLamp", 15); });
    Give("Cash", 25);
    Place(Vec3(6.f, 0.f, 0.f));
    RunFor(2.f);
    EXPECT_TRUE(Find("Lamp/Lamp")->ActiveSelf()) << "bought";
    EXPECT_FALSE(Find("Lamp/UnlockArea")->ActiveSelf());
    EXPECT_EQ(Carried("Cash"), 25) << "nothing more is taken";
    EXPECT_EQ(Prefs::GetInt("PaidPriceCampLamp"), 15);
}

TEST_F(UnlockerTest, AnItemStoredAbovePriceIsNotPaidAgainAndNothingIsHandedBack) {
    // The Woodlot asks for 40 wood and 10 planks, so 45 is 5 too many. The 6 wood carried would
    // drop if wood were still taken and become 11 if the surplus came back.
    StartWith("", [](Game&) { Prefs::SetInt("PAWoodlotWood", 45); });
    Give("Wood", 6);
    Give("WoodPlank", 10);
    Place(kWoodlotPad);
    // Opening the Woodlot raises the level from 1 to 2, so the level serves as the sign that the
    // whole price is met.
    ASSERT_TRUE(RunUntil([] { return LevelNumber::Value() == 2; }, 10.f)) << "the planks complete the price";
    EXPECT_EQ(Carried("Wood"), 6);
    EXPECT_EQ(Carried("WoodPlank"), 0);
    EXPECT_EQ(Provided("Woodlot", "Wood"), 45);
    EXPECT_EQ(Provided("Woodlot", "WoodPlank"), 10);
}

TEST_F(UnlockerTest, ALockSignPopsUpOncePerEntryAndSinksBack) {
    // Opens at level 3; its pad and sign show from level 1.
    StartWith(Area("Quarry", Vec3(8.f, 0.f, 0.f),
                   R"({ "prefsKey": "Quarry", "unlockLevel": 3, "graphicShowLevelOffset": 2,
                        "unlockResources": [ { "item": {"asset": "items/Stone"}, "amount": 5 } ] })"));
    auto* sign = Get<LockSign>("Quarry/LockSign");
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->GetNode()->ActiveInHierarchy());
    Node* graphic = Find("Quarry/LockSign/Graphic");
    // The sign's own node is active from the show level on; only its Graphic child is switched on
    // and off with the pop-up.
    EXPECT_FALSE(graphic->ActiveSelf()) << "down until the player comes";

    Place(Vec3(8.f, 0.f, 0.f));
    RunFor(0.6f);
    EXPECT_TRUE(graphic->ActiveSelf());
    EXPECT_TRUE(sign->isLockActive);
    EXPECT_NEAR(graphic->Position().y, sign->activeHeight, 0.05f) << "risen";
    EXPECT_NEAR(graphic->LocalScale().x, 1.f, 0.01f);

    // Out and in again while it is up: nothing starts again.
    Place(Vec3(0.f, 0.f, 0.f));
    Place(Vec3(8.f, 0.f, 0.f));
    RunFor(0.2f);
    EXPECT_NEAR(graphic->Position().y, sign->activeHeight, 0.05f) << "no second rise";

    // 2.2 s after the first entry it sinks back within 0.35 s.
    RunFor(2.2f - 0.8f + 0.45f);
    EXPECT_FALSE(sign->isLockActive);
    EXPECT_NEAR(graphic->Position().y, 0.f, 0.05f);
    EXPECT_NEAR(graphic->LocalScale().x, 0.f, 0.01f);
    EXPECT_EQ(Provided("Quarry", "Stone"), 0) << "below its unlock level the pad takes nothing";

    // A new entry pops it up again.
    Place(Vec3(0.f, 0.f, 0.f));
    Place(Vec3(8.f, 0.f, 0.f));
    RunFor(0.6f);
    EXPECT_TRUE(sign->isLockActive);
    EXPECT_NEAR(graphic->Position().y, sign->activeHeight, 0.05f);
}

TEST_F(UnlockerTest, AnItemWhosePriceIsMetShowsATickInsteadOfItsCount) {
    StartWith("");
    // Exactly the wood price and no planks: one item is complete while the area stays locked, so
    // its panel is still there to be read.
    Give("Wood", 40);
    Place(kWoodlotPad);
    ASSERT_TRUE(RunUntil([] { return Provided("Woodlot", "Wood") == 40; }, 15.f));
    RunFor(0.1f);
    std::vector<PlatformUnlockItemDisplayer*> items;
    Find("Woodlot/UnlockArea")->GetComponentsInChildren<PlatformUnlockItemDisplayer>(items, false);
    ASSERT_EQ(items.size(), 2u);
    for (PlatformUnlockItemDisplayer* item : items) {
        const bool done = item->Item()->ItemName() == "Wood";
        // currentCount holds what is still owed, not what was paid: 0 for the wood, 10 for the
        // untouched planks. The tick and the number are never shown together.
        EXPECT_EQ(item->currentCount, done ? 0 : 10);
        EXPECT_EQ(item->checkImage->GetNode()->ActiveSelf(), done) << item->Item()->ItemName();
        EXPECT_EQ(item->amountText->GetNode()->ActiveSelf(), !done);
    }
    EXPECT_EQ(LevelNumber::Value(), 1) << "the planks are still owed";
}

}  // namespace
}  // namespace holdout::testing
