// The two ways items leave a character a few at a time: a demander's collect steps (one item, or
// none when the pace rounds to zero) and a payer's growing batches, bounded by what is owed and held.
#include <string>
#include <vector>

#include "economy/EconomyWorld.h"
#include "economy/ResourceDemander.h"
#include "economy/ResourcePayer.h"
#include "feedback/SplashData.h"
#include "feedback/SplashObject3D.h"
#include "inventory/InventoryItemTypes.h"

namespace holdout::testing {
namespace {

/// The smallest demander: a fixed list of demands, asked one at a time.
class ListDemander : public ResourceDemander<IInventory, SavableDemandInfo> {
public:
    std::vector<SavableDemandInfo> demands;
    const std::vector<SavableDemandInfo>& CurrentDemandInfo() const override { return demands; }
};

class DemandAndPay : public EconomyWorld {
protected:
    void StartYard() {
        Start();
        if (HasFatalFailure()) return;
        auto* cash = Asset<InventoryItem_Cash>("items/Cash");
        // The pace of these cases: batches from 1 to 5, the fastest after 3 s of standing.
        cash->payingMoneyValueRange = {1.f, 5.f};
        cash->payingCashValueCurve = AnimationCurve::Linear(0.f, 0.f, 3.f, 1.f);
        Node* node = ActiveScene().CreateNode("Till");
        node->SetPosition(Vec3(0.f, 0.f, 4.f));
        payer = node->AddComponent<ResourcePayer>();
        payer->cashItemInfo = cash;
        for (Ref<SplashData3D>* data :
             {&payer->cashSplashPosData, &payer->cashSplashRotData, &payer->cashSplashScaleData}) {
            auto* d = node->AddComponent<SplashData3D>();
            d->durationRange = {0.3f, 0.3f};
            *data = Ref<SplashData3D>(d);
        }
        demander = node->AddComponent<ListDemander>();
        demander->purchasePositionSplashData = payer->cashSplashPosData;
        demander->purchaseRotationSplashData = payer->cashSplashRotData;
        demander->purchaseScaleSplashData = payer->cashSplashScaleData;
        demander->resourceTargetPoint = Ref<Node>(node);
        payer->SetInitials(Inventory(), Player()->GetNode());
    }
    int FlightsUnder(Node* node) {
        std::vector<SplashObject3D*> all;
        node->GetComponentsInChildren<SplashObject3D>(all, false);
        return static_cast<int>(all.size());
    }

    ResourcePayer* payer = nullptr;
    ListDemander* demander = nullptr;
};

TEST_F(DemandAndPay, BatchesGrowWithStandingNeverPassTheHoldingAndEndOnTheRemainder) {
    StartYard();
    struct Step {
        int held, payedAmount, unlockAmount;
        float stayTime;
        int paid;
    };
    // Each step pays the batch the previous step computed from its standing time.
    const Step steps[] = {
        {20, 0, 12, 0.f, 1},   // the first step of a visit pays the smallest batch
        {19, 1, 12, 1.5f, 1},  // ... which was computed at 0 s: still 1; now 1 + 4 * 0.5 = 3
        {18, 2, 12, 3.f, 3},   // now the fastest: 5
        {15, 5, 12, 4.f, 5},  {10, 10, 12, 5.f, 2},  // owed 2, holding 10, batch 5: the remainder
        {2, 0, 12, 5.f, 2},                          // a batch of 5 with 2 held takes the 2
    };
    for (const Step& s : steps) {
        Inventory()->Remove(Item("Wood"), Carried("Wood"), nullptr);
        Inventory()->Add(Item("Wood"), s.held, nullptr);
        EXPECT_EQ(payer->PayResource(Item("Wood"), s.payedAmount, s.unlockAmount, s.stayTime), s.paid)
            << "held " << s.held << " paid " << s.payedAmount << " of " << s.unlockAmount;
        EXPECT_EQ(Carried("Wood"), s.held - s.paid);
    }
    // The batch a holding of 2 cut down stays cut until the next step computes it again.
    EXPECT_EQ(payer->resourceValue, 5);
    // A new visit starts from the smallest batch again; halves of the pace round to even.
    payer->SetInitials(Inventory(), Player()->GetNode());
    EXPECT_EQ(payer->resourceValue, 1);
    Asset<InventoryItem_Cash>("items/Cash")->payingMoneyValueRange = {1.f, 4.f};
    Give("Wood", 10);
    payer->PayResource(Item("Wood"), 0, 100, 1.5f);
    EXPECT_EQ(payer->resourceValue, 2) << "1 + 3 * 0.5 = 2.5 rounds to 2";
}

TEST_F(DemandAndPay, OnePaymentStepFliesOneItemWhateverTheBatch) {
    StartYard();
    Give("Wood", 20);
    payer->resourceValue = 5;
    EXPECT_EQ(payer->PayResource(Item("Wood"), 0, 50, 0.f), 5);
    EXPECT_TRUE(payer->splashObject);
    int flying = 0;
    for (const auto& root : ActiveScene().Roots()) flying += FlightsUnder(root.get());
    EXPECT_EQ(flying, 1);
    RunFor(0.5f);
    EXPECT_FALSE(payer->splashObject && payer->splashObject->GetNode()->ActiveInHierarchy()) << "landed";
}

TEST_F(DemandAndPay, ACollectStepTakesOneItemOrNoneWhenThePaceRoundsToZeroAndCountsEither) {
    StartYard();
    SavableDemandInfo demand;
    demand.item = Item("Wood");
    demand.demandAmount = 4;
    std::vector<std::pair<std::string, int>> collected;
    demander->CollectEvent.Add([&](std::string id, int n) { collected.emplace_back(id, n); });

    // Nothing held: no step.
    EXPECT_FALSE(demander->CollectItems(Inventory(), demand));
    EXPECT_EQ(demander->PurchaseCount(), 0);
    EXPECT_TRUE(collected.empty());

    Give("Wood", 3);
    struct Case {
        float multiplier;
        int taken;
    };
    // 4 x 0.1 = 0.4 rounds to 0; 4 x 0.125 = 0.5 rounds to even 0; 4 x 1 = 4 is clamped to one item.
    const Case cases[] = {{0.1f, 0}, {0.125f, 0}, {1.f, 1}};
    int steps = 0;
    for (const Case& c : cases) {
        demander->purchaseCountMultiplierCurve = AnimationCurve::Constant(0.f, 10.f, c.multiplier);
        const int before = Carried("Wood");
        const int countBefore = PlayerResourceCount::Value();
        EXPECT_TRUE(demander->CollectItems(Inventory(), demand)) << c.multiplier;
        ++steps;
        EXPECT_EQ(Carried("Wood"), before - c.taken) << c.multiplier;
        EXPECT_EQ(PlayerResourceCount::Value(), countBefore - c.taken) << "the player carries less";
        EXPECT_EQ(demander->currentCollectResourceCount, c.taken);
        EXPECT_EQ(demander->PurchaseCount(), steps) << "a step that took nothing still counts";
        ASSERT_EQ(collected.size(), static_cast<size_t>(steps));
        EXPECT_EQ(collected.back(), std::make_pair(std::string("Wood"), c.taken));
    }
    EXPECT_EQ(FlightsUnder(demander->GetNode()), 3) << "every step flies an item, also one that took none";
    demander->OnPurchaseDone();
    EXPECT_EQ(demander->PurchaseCount(), 0);
}

TEST_F(DemandAndPay, AProvidedAmountIsStoredUnderPAOwnerKeyAndItemId) {
    StartYard();
    SavableDemandInfo demand;
    demand.item = Item("Wood");
    demand.demandAmount = 20;
    EXPECT_EQ(demand.ProvidedKey("L1"), "PAL1Wood");
    EXPECT_EQ(demand.GetProvidedAmount("L1"), 0);
    demand.SetProvidedAmount("L1", 20);
    EXPECT_EQ(Prefs::GetInt("PAL1Wood"), 20);
    EXPECT_TRUE(demand.IsProvided("L1"));
    EXPECT_FALSE(demand.IsProvided("L2"));
}

}  // namespace
}  // namespace holdout::testing
