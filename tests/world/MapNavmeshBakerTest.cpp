// The shipped Camp's navigation: ground from the first frame where the world is open and none
// where it is locked, the rebuild a moment after a level change with walkers waiting through the
// gap and walking on, and two level changes close together ending on the later shape; the Ring's
// Harbour the same way.
#include <string>
#include <vector>

#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"
#include "support/GameWorld.h"
#include "world/MapNavmeshBaker.h"
#include "world/Platform.h"

namespace holdout::testing {
namespace {

class MapNavmeshBakerTest : public GameWorld {
protected:
    /// Open Camp ground south-west of the shelter, clear of the trees.
    static constexpr Vec3 kCamp{-3.f, 0.f, -8.f};
    /// Open Woodlot ground near its south edge.
    static constexpr Vec3 kWoodlot{0.f, 0.f, 20.f};
    /// Deeper in, west of the Woodlot's storage.
    static constexpr Vec3 kWoodlotFar{-2.5f, 0.f, 25.f};

    static bool Walkable(const Vec3& p, float within = 0.5f) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, within, NavMeshAreas::All);
    }
    /// A walker that lets its agent drive it, as workers and survivors do.
    NavMeshAgent* Walker(const Vec3& at, const Vec3& to) {
        Node* n = Node::Create("Walker");
        n->SetPosition(at);
        auto* a = n->AddComponent<NavMeshAgent>();
        a->speed = 5.f;
        a->SetDestination(to);
        return a;
    }
    MapNavmeshBaker* Baker() const { return MapNavmeshBaker::Instance.Get(); }
    void OpenWoodlot() { Get<Platform>("Woodlot")->OnUnlocked(); }
    static void WoodlotPaid(Game&) {
        Prefs::SetInt("LN", 2);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
    }
};

TEST_F(MapNavmeshBakerTest, TheCampIsWalkableFromTheFirstFrameAndALockedPlatformIsNot) {
    struct Case {
        const char* name;
        void (*prepare)(Game&);
        bool woodlot;
    };
    // The fresh game runs first: the second case's keys would otherwise carry over.
    const Case cases[] = {{"fresh game", nullptr, false}, {"Woodlot paid earlier", &WoodlotPaid, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("Camp", c.prepare ? std::function<void(Game&)>(c.prepare) : std::function<void(Game&)>());
        ASSERT_NE(Baker(), nullptr);
        EXPECT_TRUE(Walkable(kCamp));
        EXPECT_EQ(Walkable(kWoodlot), c.woodlot);
        EXPECT_FALSE(Walkable(Vec3(0, 0, 2), 0.3f)) << "the shelter stands in the way";
        EXPECT_TRUE(Walkable(Position(), 0.3f)) << "characters are no obstacles";
    }
}

TEST_F(MapNavmeshBakerTest, TheRingsHarbourIsWalkableAndItsEightLockedPlatformsAreNot) {
    Start("Ring");
    ASSERT_NE(Baker(), nullptr);
    EXPECT_TRUE(Walkable(kCamp));
    EXPECT_FALSE(Walkable(Vec3(0, 0, 2), 0.3f)) << "the shelter stands in the way";
    for (const char* platform : {"Pines", "Cliffs", "Mill", "Marsh", "Orchard", "Graveyard", "Fort", "Point"}) {
        SCOPED_TRACE(platform);
        Node* p = Find(platform);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(Walkable(p->Position() + Vec3(0.5f, 0.f, 0.5f)));
    }
    // Once the Pines are paid their ground joins the Harbour's.
    Get<Platform>("Pines")->OnUnlocked();
    ASSERT_TRUE(RunUntil([&] { return Walkable(Find("Pines")->Position() + Vec3(-2.5f, 0.f, -10.f)); }, 5.f));
    EXPECT_FALSE(Walkable(Find("Cliffs")->Position()));
}

TEST_F(MapNavmeshBakerTest, OpeningAPlatformRebuildsAMomentLaterAndWalkersWaitThroughTheGapThenWalkOn) {
    Start("Camp");
    ASSERT_NE(Baker(), nullptr);
    // The rebuild a second after the start lands first.
    ASSERT_TRUE(RunUntil([&] { return Baker()->CompletedBakes() == 1; }, 3.f));
    NavMeshAgent* toWoodlot = Walker(kCamp, kWoodlotFar);
    NavMeshAgent* inCamp = Walker(Vec3(-10, 0, -10), Vec3(10, 0, -11));
    Step();
    ASSERT_TRUE(toWoodlot->IsOnNavMesh());
    ASSERT_TRUE(inCamp->IsOnNavMesh());
    RunFor(0.5f);

    OpenWoodlot();
    EXPECT_EQ(Baker()->RunningBakes(), 1);
    // Until the rebuild, the old mesh serves: the Woodlot is still no ground.
    RunFor(0.9f);
    EXPECT_FALSE(Walkable(kWoodlot));
    EXPECT_TRUE(inCamp->IsOnNavMesh());

    bool sawGap = false, stillInGap = true;
    for (int i = 0; i < 120 && Baker()->CompletedBakes() < 2; ++i) {
        const Vec3 before = inCamp->GetNode()->Position();
        Step();
        if (!inCamp->IsOnNavMesh()) {
            sawGap = true;
            stillInGap &= math::Distance(inCamp->GetNode()->Position(), before) < 1e-4f;
        }
    }
    ASSERT_EQ(Baker()->CompletedBakes(), 2);
    EXPECT_TRUE(sawGap) << "the mesh is emptied before the rebuild";
    EXPECT_TRUE(stillInGap) << "off the mesh a walker stands still";
    EXPECT_TRUE(Walkable(kWoodlot));
    EXPECT_TRUE(inCamp->IsOnNavMesh());
    EXPECT_TRUE(toWoodlot->IsOnNavMesh());
    EXPECT_TRUE(RunUntil(
        [&] {
            return math::Distance(toWoodlot->GetNode()->Position(), kWoodlotFar) < 0.3f &&
                   math::Distance(inCamp->GetNode()->Position(), Vec3(10, 0, -11)) < 0.3f;
        },
        15.f))
        << "both walk on, one of them over the new ground";
}

// Two changes a moment apart run two rebuilds side by side; the mesh must end on the shape the
// second change left, with the surface's data in it once.
TEST_F(MapNavmeshBakerTest, TwoLevelChangesCloseTogetherEndOnTheLaterShape) {
    Start("Camp");
    ASSERT_TRUE(RunUntil([&] { return Baker()->CompletedBakes() == 1; }, 3.f));
    LevelNumber::SetValue(LevelNumber::Value() + 1);
    RunFor(0.3f);
    OpenWoodlot();
    EXPECT_EQ(Baker()->RunningBakes(), 2);
    ASSERT_TRUE(RunUntil([&] { return Baker()->CompletedBakes() == 3; }, 5.f));
    EXPECT_EQ(Baker()->RunningBakes(), 0);
    EXPECT_TRUE(Walkable(kCamp));
    EXPECT_TRUE(Walkable(kWoodlot));
    NavMeshAgent* walker = Walker(kCamp, kWoodlot);
    Step();
    EXPECT_TRUE(walker->IsOnNavMesh());
    EXPECT_TRUE(
        RunUntil([&] { return math::Distance(walker->GetNode()->Position(), kWoodlot) < 0.3f; }, 15.f));
}

}  // namespace
}  // namespace holdout::testing
