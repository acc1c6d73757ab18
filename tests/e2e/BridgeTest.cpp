// Bridge B1 through the scripted pointer only: paid on the Woodlot's north shore, then built by
// standing at its spot, a section at a time, paused by walking off and resumed on return; the
// finished bridge is ground for walkers once the navigation is rebuilt, and stands at once, with
// no barrier, after a restart.
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "support/GameWorld.h"
#include "world/BridgeGraphicHandler.h"
#include "world/MapNavmeshBaker.h"

namespace holdout::testing {
namespace {

class BridgeTest : public GameWorld {
protected:
    static constexpr Vec3 kPad{-4.5f, 0.f, 38.1f};
    static constexpr Vec3 kSpot{-4.f, 0.f, 40.4f};
    /// On the deck, short of the Far bank's barrier (the Far bank is still locked).
    static constexpr Vec3 kOnDeck{-4.f, 0.f, 45.5f};

    /// Level 4 with the Woodlot open; the player carries the bridge's price.
    static void Preset(Game&) {
        if (Prefs::HasKey("PlayerInventory")) return;
        Prefs::SetInt("LN", 4);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetString("PlayerInventory", R"({"WoodPlank":40})");
        Prefs::SetInt("PlayerResourceCount", 40);
    }
    BridgeGraphicHandler* Bridge() const { return Get<BridgeGraphicHandler>("BridgeB1"); }
    bool Barrier() const { return Get<Collider>("BridgeB1/Ban")->Enabled(); }
    bool DeckShown() const { return Find("BridgeB1/Deck")->ActiveSelf(); }
    /// Round the shelter and up the Woodlot west of its storage, clear of its trees, to the pad.
    bool WalkToPad() {
        for (const Vec3& p :
             {Vec3(-3.2f, 0, -1), Vec3(-3.2f, 0, 6), Vec3(0, 0, 12), Vec3(-2.5f, 0, 15), Vec3(-2.5f, 0, 33),
              Vec3(-4.5f, 0, 33)})
            if (!WalkTo(p, 0.5f)) return false;
        return WalkTo(kPad, 0.3f);
    }
    static bool Walkable(const Vec3& p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.3f, NavMeshAreas::All);
    }
};

TEST_F(BridgeTest, PaidThenBuiltByStandingResumedAfterALeaveWalkableAndStandingAfterARestart) {
    Start("Camp", Preset);
    ASSERT_NE(Bridge(), nullptr);
    EXPECT_TRUE(Barrier());
    EXPECT_FALSE(DeckShown());
    EXPECT_TRUE(Find("BridgeB1/Posts")->ActiveSelf());

    ASSERT_TRUE(WalkToPad()) << Position().x << "," << Position().z;
    ASSERT_TRUE(RunUntil([] { return Prefs::GetInt("PABridgeB1WoodPlank") == 40; }, 20.f));
    EXPECT_EQ(Carried("WoodPlank"), 0);

    // At the spot a section appears every second (speed 0.25, four sections).
    ASSERT_TRUE(WalkTo(kSpot, 0.3f));
    const float enteredAt = Time::GameTime();
    std::vector<float> pieceAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            while (Bridge()->ShownPieces() > static_cast<int>(pieceAt.size()))
                pieceAt.push_back(Time::GameTime());
            return pieceAt.size() == 2;
        },
        4.f));
    EXPECT_NEAR(pieceAt[1] - pieceAt[0], 1.f, 0.05f);
    EXPECT_LT(pieceAt[0] - enteredAt, 1.3f);
    EXPECT_TRUE(Find("BridgeB1/BuildSpot/Progress")->ActiveSelf());

    // Walk off half way: the build holds where it is.
    ASSERT_TRUE(WalkTo(kPad, 0.3f));
    const float progress = Bridge()->buildingProgress;
    EXPECT_GE(progress, 0.5f);
    EXPECT_LT(progress, 0.75f);
    RunFor(2.f);
    EXPECT_EQ(Bridge()->buildingProgress, progress);
    EXPECT_EQ(Bridge()->ShownPieces(), 2);
    EXPECT_FALSE(Find("BridgeB1/BuildSpot/Progress")->ActiveSelf());
    EXPECT_TRUE(Barrier());

    // Back at the spot it carries on from two sections and completes.
    ASSERT_TRUE(WalkTo(kSpot, 0.3f));
    const int bakes = MapNavmeshBaker::Instance->CompletedBakes();
    ASSERT_TRUE(RunUntil([&] { return DeckShown(); }, 3.f));
    EXPECT_FALSE(Barrier());
    EXPECT_EQ(Bridge()->ShownPieces(), 0) << "the sections give way to the finished deck";
    EXPECT_FALSE(Find("BridgeB1/Posts")->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("HasBridgeBuiltBridgeB1"), 1);

    // The navigation is rebuilt over the deck, and a walker crosses it.
    EXPECT_FALSE(Walkable(Vec3(-4, 0, 45)));
    ASSERT_TRUE(RunUntil([&] { return MapNavmeshBaker::Instance->CompletedBakes() > bakes; }, 3.f));
    EXPECT_TRUE(Walkable(Vec3(-4, 0, 45)));
    Node* n = Node::Create("Walker");
    n->SetPosition(Vec3(-4.5f, 0, 36));
    auto* walker = n->AddComponent<NavMeshAgent>();
    walker->speed = 4.f;
    walker->SetDestination(kOnDeck);
    EXPECT_TRUE(RunUntil([&] { return math::Distance(n->Position(), kOnDeck) < 0.3f; }, 10.f))
        << n->Position().x << "," << n->Position().y << "," << n->Position().z << " on mesh "
        << walker->IsOnNavMesh() << " remaining " << walker->RemainingDistance();
    // And the player walks onto it.
    ASSERT_TRUE(WalkTo(Vec3(-4.f, 0.f, 45.f), 0.4f));
    EXPECT_GT(Position().y, -0.2f) << "on the deck, not in the river";

    // After a restart the bridge stands from the first frame, with no barrier and ground under it.
    Restart(Preset);
    EXPECT_TRUE(DeckShown());
    EXPECT_FALSE(Barrier());
    EXPECT_FALSE(Find("BridgeB1/Posts")->ActiveSelf());
    EXPECT_TRUE(Walkable(Vec3(-4, 0, 45)));
}

}  // namespace
}  // namespace holdout::testing
