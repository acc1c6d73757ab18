// Factory 1 gets its worker by play, through the scripted pointer only: pay the survivor's place
// in wood, lead the survivor across the Camp (it jumps after the player when left behind), and
// the factory takes it at its fill station and turns the wood into planks. After a restart the
// place stays hidden and the factory keeps its worker.
#include <cmath>
#include <fstream>
#include <string>

#include "core/Prefs.h"
#include "economy/Factory_WoodToPlank.h"
#include "inventory/StackLayout.h"
#include "platform/math/MathUtil.h"
#include "support/GameWorld.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"

namespace holdout::testing {
namespace {

class FactoryWorkerTest : public GameWorld {
protected:
    /// The player carries 25 wood: 10 for the place, the rest for the factory.
    static void Preset(Game&) {
        if (!Prefs::HasKey("PlayerInventory")) {
            Prefs::SetString("PlayerInventory", R"({"Wood":25})");
            Prefs::SetInt("PlayerResourceCount", 25);
        }
    }
    int AnalyticsLines(const std::string& event) {
        std::ifstream in(TestFolder() / "analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + event + "\"") != std::string::npos) ++n;
        return n;
    }
    Savior* PlayersSavior() { return Player()->GetComponent<Savior>(); }

    /// Walks to `target` and records the longest single-frame move of the survivor on the way.
    bool Lead(Survivor* survivor, const Vec3& target, float& longestStep) {
        bool pressed = false;
        Vec3 last = survivor->node().Position();
        for (float t = 0.f; t < 25.f; t += frameTime_) {
            const Vec3 d = target - Position();
            const float distance = std::hypot(d.x, d.z);
            if (distance <= 0.3f) break;
            if (!pressed) {
                Pointer().Press(kMiddle);
                pressed = true;
            }
            Pointer().MoveTo(kMiddle + Vec2(d.x, d.z) / distance * 220.f);
            Step();
            const Vec3 now = survivor->node().Position();
            longestStep = std::max(longestStep, math::Distance(now, last));

            last = now;
        }
        if (pressed) Pointer().Release();
        Step();
        const Vec3 d = target - Position();
        return std::hypot(d.x, d.z) <= 0.9f;
    }
};

TEST_F(FactoryWorkerTest, TheSurvivorIsFreedLedToTheFactoryAndWorksThereForGood) {
    Start("Camp", Preset);
    ASSERT_NE(Player(), nullptr);
    auto* factory = Get<Factory_WoodToPlank>("Factory1");
    ASSERT_NE(factory, nullptr);
    ASSERT_FALSE(factory->DoesHaveWorker());
    ASSERT_FALSE(Find("Factory1/Worker")->ActiveSelf());
    Node* place = Find("FactoryWorkerPlace");
    ASSERT_NE(place, nullptr);
    auto* survivor = place->GetComponentInChildren<Survivor>();
    ASSERT_NE(survivor, nullptr);
    const Vec3 waitingAt = survivor->node().Position();

    // Pay the place: the survivor leaves its pen and lands next to the player.
    const Vec3 pad = Find("FactoryWorkerPlace/UnlockArea")->Position();
    ASSERT_TRUE(WalkTo(pad, 0.3f));

    ASSERT_TRUE(RunUntil([&] { return survivor->CanFollowPlayer; }, 10.f)) << "the price is met";

    EXPECT_EQ(Carried("Wood"), 15);
    EXPECT_EQ(AnalyticsLines("Survivour Unlocked : FactoryWorker1"), 1);
    ASSERT_TRUE(PlayersSavior()->DoesHaveSurvivor());
    EXPECT_EQ(PlayersSavior()->Survivor(), survivor);
    RunFor(0.5f);
    EXPECT_GT(math::Distance(survivor->node().Position(), waitingAt), 1.f) << "it left the pen";
    EXPECT_LT(math::Distance(survivor->node().Position(), Position()), 2.6f) << "it jumped to the player";

    // Run to the factory the long way, west of the shelter and round its north side: the
    // survivor is slower than the player and jumps after it when it falls 5 m behind; it stands
    // still near the player once caught up.
    float longestStep = 0.f;
    ASSERT_TRUE(Lead(survivor, Vec3(-6.f, 0.f, 4.3f), longestStep));
    ASSERT_TRUE(Lead(survivor, Vec3(3.4f, 0.f, 4.3f), longestStep));
    EXPECT_GT(longestStep, 3.f) << "it was left behind and jumped";
    RunFor(2.f);
    EXPECT_LT(math::Distance(survivor->node().Position(), Position()), 3.2f) << "it caught up";

    // On the fill station the factory takes it as its worker and, in the same step, wood.
    ASSERT_TRUE(WalkTo(Find("Factory1/FillStation")->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return factory->DoesHaveWorker(); }, 4.f));
    EXPECT_TRUE(Prefs::GetBool("Factory_WoodToPlank_Worker1"));
    EXPECT_TRUE(Prefs::GetBool("IsOnWorkFactoryWorker1"));
    EXPECT_TRUE(Find("Factory1/Worker")->ActiveSelf());
    EXPECT_FALSE(PlayersSavior()->DoesHaveSurvivor());
    EXPECT_FALSE(survivor->GetNode()->ActiveSelf()) << "the survivor is hidden";
    EXPECT_FALSE(place->ActiveSelf()) << "and so is its place";
    ASSERT_TRUE(RunUntil([&] { return Carried("Wood") == 0; }, 8.f)) << "the factory takes the wood";
    auto* products = Find("Factory1/ProductsGrid")->GetComponent<StackLayoutHandler>();
    ASSERT_TRUE(RunUntil([&] { return products->StackObjects().size() >= 3; }, 20.f)) << "planks come out";

    // Restart: the place stays hidden, the factory keeps its worker and takes wood at once.
    WalkTo(Vec3(0.f, 0.f, -5.f), 0.5f);
    Restart(Preset);
    ASSERT_NE(Player(), nullptr);
    RunFor(0.5f);
    EXPECT_FALSE(Find("FactoryWorkerPlace")->ActiveSelf());
    EXPECT_TRUE(Get<Factory_WoodToPlank>("Factory1")->DoesHaveWorker());
    EXPECT_TRUE(Find("Factory1/Worker")->ActiveSelf());
    EXPECT_FALSE(PlayersSavior()->DoesHaveSurvivor());
    Give("Wood", 3);
    ASSERT_TRUE(WalkTo(Vec3(3.5f, 0.f, -0.5f), 0.4f));
    ASSERT_TRUE(WalkTo(Find("Factory1/FillStation")->Position(), 0.3f));
    EXPECT_TRUE(RunUntil([&] { return Carried("Wood") == 0; }, 5.f));
    EXPECT_EQ(AnalyticsLines("Survivour Unlocked : FactoryWorker1"), 1);
}

// Paid for, then the game ends before the survivor reaches the factory: at the next start it is
// at the player's side again instead of waiting for good in a place that takes no more payers.
// Freed, the survivor lands by the player and stands there on its feet, on the ground, while the
// player stands still (it used to rise lying on its back and hang in the air until the player walked).
TEST_F(FactoryWorkerTest, AFreedSurvivorStandsUprightOnTheGroundBesideTheStandingPlayer) {
    Start("Camp", Preset);
    auto* survivor = Find("FactoryWorkerPlace")->GetComponentInChildren<Survivor>();
    ASSERT_NE(survivor, nullptr);
    ASSERT_TRUE(WalkTo(Find("FactoryWorkerPlace/UnlockArea")->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return survivor->CanFollowPlayer; }, 10.f));
    for (float t = 0.f; t < 4.f; t += 0.1f) {
        RunFor(0.1f);
        const Vec3 at = survivor->node().Position();
        ASSERT_LT(at.y, 0.4f) << "in the air " << t << " s after it was freed";
        ASSERT_GT(survivor->node().Up().y, 0.95f) << "not upright " << t << " s after it was freed";
    }
    EXPECT_LT(math::Distance(survivor->node().Position(), Position()), 2.6f);
}

TEST_F(FactoryWorkerTest, ASurvivorFreedBeforeARestartJoinsThePlayerAtTheNextStart) {
    Start("Camp", Preset);
    ASSERT_TRUE(WalkTo(Find("FactoryWorkerPlace/UnlockArea")->Position(), 0.3f));
    auto* survivor = Find("FactoryWorkerPlace")->GetComponentInChildren<Survivor>();
    ASSERT_TRUE(RunUntil([&] { return survivor->CanFollowPlayer; }, 10.f));
    Restart(Preset);
    RunFor(1.f);
    ASSERT_TRUE(PlayersSavior()->DoesHaveSurvivor());
    Survivor* again = PlayersSavior()->Survivor();
    ASSERT_NE(again, nullptr);
    EXPECT_LT(math::Distance(again->node().Position(), Position()), 2.6f);
    EXPECT_EQ(Carried("Wood"), 15) << "nothing is paid twice";
    ASSERT_TRUE(WalkTo(Vec3(3.5f, 0.f, -0.5f), 0.4f));
    ASSERT_TRUE(WalkTo(Find("Factory1/FillStation")->Position(), 0.3f));
    EXPECT_TRUE(RunUntil([] { return Prefs::GetBool("Factory_WoodToPlank_Worker1"); }, 4.f));
}

// On the Far bank factory 2 gets its own worker the same way: its place asks wood once the Far bank
// is open, the freed survivor goes to factory 2 (not factory 1, which has its worker), and factory 2
// turns a fill of wood into planks the player takes at its product station.
TEST_F(FactoryWorkerTest, FactoryTwoOnTheFarBankTakesItsSurvivorAndMakesPlanks) {
    Start("Camp", [](Game&) {
        if (Prefs::HasKey("PlayerInventory")) return;
        const std::pair<const char*, int> paid[] = {
            {"PAWoodlotWood", 40},  {"PAWoodlotWoodPlank", 10},  {"PAQuarryWoodPlank", 30},
            {"PAQuarryStone", 20},  {"PABridgeB1WoodPlank", 40}, {"PAFarBankWoodPlank", 60},
            {"PAFarBankStone", 30}, {"ShelterDemandLevel", 2},   {"LN", 6}};
        for (const auto& [key, amount] : paid) Prefs::SetInt(key, amount);
        Prefs::SetBool("HasBridgeBuiltBridgeB1", true);
        Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        Prefs::SetBool("Tutorial", false);
        Prefs::SetString("PlayerInventory", R"({"Wood":30})");
        Prefs::SetInt("PlayerResourceCount", 30);
    });
    ASSERT_NE(Player(), nullptr);
    auto* factory = Get<Factory_WoodToPlank>("FarBank/Graphic/Factory2");
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->FactoryNumber(), 2);
    ASSERT_FALSE(factory->DoesHaveWorker());
    auto* survivor = Find("FarBank/Graphic/FactoryWorkerPlace2")->GetComponentInChildren<Survivor>();
    ASSERT_NE(survivor, nullptr);

    // Over the bridge's landing to the place west of it.
    const Vec3 pad = Find("FarBank/Graphic/FactoryWorkerPlace2/UnlockArea")->Position();
    Place(Vec3(-4.f, 0.f, 49.f));
    ASSERT_TRUE(WalkTo(pad, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return survivor->CanFollowPlayer; }, 10.f)) << "the price is met";
    EXPECT_EQ(Carried("Wood"), 10);

    // To factory 2's fill station: it takes the survivor and the wood.
    ASSERT_TRUE(WalkTo(Find("FarBank/Graphic/Factory2/FillStation")->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return factory->DoesHaveWorker(); }, 4.f));
    EXPECT_TRUE(Prefs::GetBool("Factory_WoodToPlank_Worker2"));
    EXPECT_TRUE(Find("FarBank/Graphic/Factory2/Worker")->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Carried("Wood") == 0; }, 8.f)) << "factory 2 takes the wood";

    // Its planks are taken at its product station.
    ASSERT_TRUE(WalkTo(Find("FarBank/Graphic/Factory2/ProductStation")->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return Carried("WoodPlank") >= 5; }, 40.f)) << "planks come out";
}

}  // namespace
}  // namespace holdout::testing
