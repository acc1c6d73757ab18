// Agents on the crowd: walking around obstacles to their destination, stopping, areas, turning,
// warping, and the manual step where the game moves the node and writes the position back.
#include <vector>

#include "NavTestSupport.h"

namespace holdout::testing {
namespace {

const Vec3 kWallCenter(0, 1, 0);
const Vec3 kWallSize(6, 2, 1);

class AgentTest : public NavTest {
protected:
    /// A 20 x 20 m ground with a 6 m wall across the middle, built.
    void WallField() {
        // The ground reaches from -10 to 10 on both axes. The wall covers x from -3 to 3 and z
        // from -0.5 to 0.5, which leaves a way round at either end.
        NavMeshSurface* surface = Ground();
        Box("Wall", kWallCenter, kWallSize, surface->GetNode());
        surface->BuildNavMesh();
    }
    static bool Settled(const NavMeshAgent* a) {
        return !a->HasPath() && math::Magnitude(a->Velocity()) < 0.05f;
    }
};

TEST_F(AgentTest, AnAgentWalksAroundAWallAndStopsWithinItsStoppingDistance) {
    WallField();
    // Zero checks that the agent comes to the point itself, and the larger values that it stops
    // short of it.
    for (float stop : {0.f, 0.5f, 1.5f}) {
        SCOPED_TRACE(stop);
        const Vec3 target(0, 0, 5);
        NavMeshAgent* agent = Agent(Vec3(0, 0, -5), stop);
        ASSERT_TRUE(agent->IsOnNavMesh());
        ASSERT_TRUE(agent->SetDestination(target));
        float widest = 0.f;
        bool intoWall = false, facedAhead = false;
        // The condition is evaluated before each frame, so it doubles as the place where the walk
        // is measured. What it gathers is checked after the run.
        const bool settled = RunUntil(
            [&] {
                const Vec3 p = agent->GetNode()->Position();
                // The widest sideways offset proves the detour: start and target both lie at x =
                // 0, so passing the wall's end must take it beyond 3.
                widest = std::max(widest, std::abs(p.x));
                // The agent's centre keeps most of its radius from the wall (the mesh's simplified
                // outline may shave a few centimetres off at a corner).
                intoWall |= InsideXZ(p, kWallCenter, kWallSize + Vec3(0.7f, 0, 0.7f));
                const Vec3 v = agent->Velocity();
                // Facing is judged only at a good speed, since a slow or starting agent may still
                // be turning. A dot product of 0.95 allows about 18 degrees between the node's
                // forward and its motion.
                if (math::Magnitude(v) > 2.f)
                    facedAhead |= math::Dot(agent->GetNode()->Forward(), math::Normalize(v)) > 0.95f;
                // Being at rest is not enough to end the run: before the crowd plans the path the
                // agent also has no path and no speed. Asking for z above 0 rules out that first
                // moment.
                return agent->HasPath() == false && math::Magnitude(v) < 0.05f &&
                       agent->GetNode()->Position().z > 0;
            },
            20.f);
        ASSERT_TRUE(settled);
        EXPECT_FALSE(intoWall);
        EXPECT_GT(widest, 3.f) << "it went round the wall's end";
        EXPECT_TRUE(facedAhead) << "the node turns toward where it walks";
        const float left = math::Distance(agent->GetNode()->Position(), target);
        // A stopping distance of zero cannot be met exactly, so 0.1 m is the least tolerance.
        EXPECT_LE(left, std::max(stop, 0.1f));
        // Only the 1.5 m case gets here, and it must stop more than 0.75 m away. Without this a
        // walk right up to the target would pass as well.
        if (stop > 0.5f) {
            EXPECT_GT(left, stop * 0.5f) << "it stops near the edge of its stopping distance";
        }
        EXPECT_NEAR(agent->GetNode()->Position().y, 0.f, 0.2f) << "on the ground's top";
        EXPECT_LE(agent->RemainingDistance(), std::max(stop, 0.1f));
        // The next round starts at the same point, so this agent has to be gone before another is
        // made there.
        Destroy(agent->GetNode());
        Frames(1);
    }
}

TEST_F(AgentTest, TheSteeringTargetIsTheNextCornerThenTheDestination) {
    WallField();
    NavMeshAgent* agent = Agent(Vec3(0, 0, -5));
    agent->SetDestination(Vec3(0, 0, 5));
    // Until a path exists the agent steers toward its own position, so code that steps it by hand
    // gets no motion.
    EXPECT_EQ(agent->SteeringTarget(), agent->NextPosition()) << "no path before the crowd plans it";
    Frames(1);
    const Vec3 corner = agent->SteeringTarget();
    // The first corner lies beyond the wall's end at x = 3 or -3 and still on the near side.
    // Either end will do, as both ways are equally long.
    EXPECT_GT(std::abs(corner.x), 3.f);
    EXPECT_LT(corner.z, 0.f);
    // Past the wall's far face at z = 0.5 nothing blocks the straight line, so the destination
    // itself becomes the next corner.
    ASSERT_TRUE(RunUntil([&] { return agent->GetNode()->Position().z > 1.5f; }, 10.f));
    Frames(1);
    EXPECT_NEAR(agent->SteeringTarget().x, 0.f, 0.05f);
    EXPECT_NEAR(agent->SteeringTarget().z, 5.f, 0.05f);
}

TEST_F(AgentTest, AManualStepMovesTheNodeAndWritesTheNextPositionBack) {
    WallField();
    NavMeshAgent* agent = Agent(Vec3(0, 0, -5));
    // The stepper switches off the agent's own position and rotation updates in its first physics
    // step. From then on it moves the node and hands the result back to the agent.
    auto* stepper = agent->GetNode()->AddComponent<ManualStepper>();
    stepper->target = Vec3(0, 0, 5);
    bool intoWall = false, drifted = false;
    const bool arrived = RunUntil(
        [&] {
            const Vec3 p = agent->GetNode()->Position();
            intoWall |= InsideXZ(p, kWallCenter, kWallSize + Vec3(0.7f, 0, 0.7f));
            // Only the horizontal gap is measured, so a difference in height between node and mesh
            // does not count as drift. The limit comes to about 0.127 m.
            const Vec3 d = agent->NextPosition() - p;
            // The agent simulates on its own between steps (up to two frames pass without a
            // physics step at 60 frames a second), but never strays further from the node.
            drifted |= std::sqrt(d.x * d.x + d.z * d.z) > 2.f * 3.5f / 60.f + 0.01f;
            return math::Distance(p, stepper->target) < 0.1f;
        },
        20.f);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(intoWall);
    EXPECT_FALSE(drifted);
    EXPECT_FALSE(stepper->nodeMovedByAgent) << "with updatePosition off only the game moves the node";
    // At 3 m/s a walk of about 10 m takes more than three seconds, so a low count would mean the
    // node got there by other means.
    EXPECT_GT(stepper->steps, 100);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(AgentTest, AnAgentKeepsToItsAreas) {
    // A shelter-floor band across the whole ground between start and target.
    NavMeshSurface* surface = Ground();
    // The band is as wide as the ground and covers z from -1 to 1, so there is no way round it. An
    // agent that may not use its area has to stay on the near side.
    Node* band = Box("Band", Vec3(0, 0.05f, 0), Vec3(20, 0.1f, 2), surface->GetNode());
    auto* m = band->AddComponent<NavMeshModifier>();
    m->overrideArea = true;
    m->area = NavMeshAreas::ShelterFloor;
    surface->BuildNavMesh();
    struct Case {
        NavMeshAreas mask;
        bool crosses;
    };
    // The three masks lack the band's area, hold everything, and name just the two areas needed.
    for (const Case c : {Case{NavMeshAreas::Walkable, false}, Case{NavMeshAreas::All, true},
                         Case{NavMeshAreas::Walkable | NavMeshAreas::ShelterFloor, true}}) {
        SCOPED_TRACE(AreaMaskBits(c.mask));
        NavMeshAgent* agent = Agent(Vec3(0, 0, -5));
        // The mask is set before the destination so that the path is planned under it.
        agent->areaMask = c.mask;
        agent->SetDestination(Vec3(0, 0, 5));
        // The result is ignored on purpose, because the blocked case is expected to run out its
        // ten seconds. The check below decides for both outcomes.
        RunUntil([&] { return agent->GetNode()->Position().z > 4.5f; }, 10.f);
        // One more second shows that the agent keeps to the side it ended on.
        Frames(60);
        EXPECT_EQ(agent->GetNode()->Position().z > 4.5f, c.crosses);
        if (!c.crosses) {
            // The near edge of the band is at z = -1, and 0.1 m is allowed for the mesh's
            // rounding.
            EXPECT_LT(agent->GetNode()->Position().z, -0.9f) << "it waits at the band's edge";
        }
        Destroy(agent->GetNode());
        Frames(1);
    }
}

TEST_F(AgentTest, AStoppedAgentBrakesAndHoldsThenResumes) {
    WallField();
    NavMeshAgent* agent = Agent(Vec3(-8, 0, -5));
    // The route runs along z = -5, clear of the wall, so only the stop can hold the agent up.
    agent->SetDestination(Vec3(8, 0, -5));
    Frames(60);
    agent->SetIsStopped(true);
    EXPECT_TRUE(agent->IsStopped());
    // The agent gets a second to brake before its place is noted. The half second after that then
    // measures holding still and not slowing down.
    Frames(60);
    const Vec3 held = agent->GetNode()->Position();
    Frames(30);
    EXPECT_LT(math::Distance(agent->GetNode()->Position(), held), 1e-3f);
    EXPECT_TRUE(agent->HasPath()) << "a stopped agent keeps its path";
    agent->SetIsStopped(false);
    EXPECT_TRUE(
        RunUntil([&] { return math::Distance(agent->GetNode()->Position(), Vec3(8, 0, -5)) < 0.1f; }, 10.f));
}

TEST_F(AgentTest, WarpMovesTheAgentAndItsNodeAndKeepsItsDestination) {
    WallField();
    NavMeshAgent* agent = Agent(Vec3(-5, 0, -5));
    agent->SetDestination(Vec3(5, 0, -5));
    Frames(10);
    // The new place is on the other side of the wall. Node and velocity are checked with no frame
    // in between, so the warp has to take effect within the call.
    EXPECT_TRUE(agent->Warp(Vec3(5, 0, 5)));
    EXPECT_NEAR(agent->GetNode()->Position().x, 5.f, 1e-3f);
    EXPECT_NEAR(agent->GetNode()->Position().z, 5.f, 1e-3f);
    EXPECT_LT(math::Magnitude(agent->Velocity()), 1e-4f);
    EXPECT_TRUE(
        RunUntil([&] { return math::Distance(agent->GetNode()->Position(), Vec3(5, 0, -5)) < 0.1f; }, 10.f))
        << "it walks on to its destination from the new place";

    // A warp that finds no mesh reports false but still puts the node at the asked place. The
    // agent is then off the mesh and stands there until mesh appears under it.
    EXPECT_FALSE(agent->Warp(Vec3(40, 0, 40))) << "nothing of the mesh there";
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->GetNode()->Position(), Vec3(40, 0, 40));
    Frames(30);
    EXPECT_EQ(agent->GetNode()->Position(), Vec3(40, 0, 40)) << "off the mesh it does not move";
    NavMeshSurface* far = Ground(Vec3(40, 0, 40), 10.f, 10.f);
    // Limits the build to what hangs under this surface's own node, so the first field is not
    // built a second time.
    far->collectObjects = NavMeshSurface::CollectObjects::Children;
    far->BuildNavMesh();
    // No frame runs after the build, so the agent must be picked up as the data is added.
    EXPECT_TRUE(agent->IsOnNavMesh()) << "ground built under it picks it up";
}

TEST_F(AgentTest, MovingTheNodeByHandMovesTheAgentWithIt) {
    WallField();
    NavMeshAgent* agent = Agent(Vec3(-5, 0, -5));
    agent->SetDestination(Vec3(-5, 0, 5));
    Frames(10);
    // The node is moved without telling the agent. The next frame has to notice the jump and carry
    // the simulated position along, or the agent would pull the node back.
    agent->GetNode()->SetPosition(Vec3(5, 0, 5));
    Frames(1);
    EXPECT_NEAR(agent->NextPosition().x, 5.f, 0.1f);
    EXPECT_NEAR(agent->NextPosition().z, 5.f, 0.1f);
    // The destination survives the jump: the agent walks from (5, 5) back to (-5, 5).
    EXPECT_TRUE(
        RunUntil([&] { return math::Distance(agent->GetNode()->Position(), Vec3(-5, 0, 5)) < 0.1f; }, 10.f));
}

TEST_F(AgentTest, AgentsSentToOnePointDoNotOverlap) {
    Ground()->BuildNavMesh();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        // The starts are 4 m apart at x = -6, -2, 2 and 6, so an overlap at the end can only come
        // from the crowding at the target.
        agents.push_back(Agent(Vec3(-6 + 4 * i, 0, -6)));
        agents.back()->SetDestination(Vec3(0, 0, 5));
    }
    // A fixed eight seconds, since only one agent can stand on the point and a wait for four
    // arrivals would not end early.
    Frames(8 * 60);
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j) {
            Vec3 d = agents[i]->GetNode()->Position() - agents[j]->GetNode()->Position();
            d.y = 0;
            EXPECT_GT(math::Magnitude(d), 0.9f) << i << " and " << j;
        }
    // The limit is wide because the agents have to settle around the point, next to each other.
    for (auto* a : agents) EXPECT_LT(math::Distance(a->GetNode()->Position(), Vec3(0, 0, 5)), 2.5f);
}

TEST_F(AgentTest, ADestinationFarFromTheMeshIsRefusedButRemembered) {
    WallField();
    NavMeshAgent* agent = Agent(Vec3(-5, 0, -5));
    // The ground ends 10 m from the origin, so this point has no mesh near it. The call reports
    // false, yet the asked point can still be read back.
    EXPECT_FALSE(agent->SetDestination(Vec3(60, 0, 60)));
    EXPECT_EQ(agent->Destination(), Vec3(60, 0, 60));
    EXPECT_FALSE(agent->HasPath());
    Frames(30);
    EXPECT_LT(math::Distance(agent->GetNode()->Position(), Vec3(-5, 0, -5)), 0.1f);
    // A refused request does not block a later one that can be reached.
    EXPECT_TRUE(agent->SetDestination(Vec3(5, 0, -5)));
    Frames(1);
    EXPECT_TRUE(agent->HasPath());
}

// The crowd has no fixed ceiling a game could reach: a full crowd doubles, and every agent keeps
// its place, its motion and its destination through the move to the bigger one.
TEST_F(AgentTest, AFullCrowdGrowsAndEveryAgentKeepsWalkingToItsDestination) {
    Ground(Vec3(0.f), 60.f, 60.f)->BuildNavMesh();
    const int start = NavMesh::AgentCapacity();
    // More than four times the first capacity takes three doublings: a crowd of 8 would need 35
    // places and pass through 16 and 32 to reach 64.
    const int count = start * 4 + 3;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        // Rows of 40 with 1.25 m between neighbours: agent 41 stands at x = -23.75, z = -23.75.
        agents.push_back(Agent(Vec3(-25.f + float(i % 40) * 1.25f, 0.f, -25.f + float(i / 40) * 1.25f)));
        agents.back()->radius = 0.3f;
        // The walks are parallel and equally long, so the agents keep their spacing and no two
        // share a destination.
        agents.back()->SetDestination(agents.back()->GetNode()->Position() + Vec3(0, 0, 15));
        if (i == start) Frames(10);  // the first ones are under way when the crowd first grows
    }
    EXPECT_GE(NavMesh::AgentCapacity(), count);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->IsOnNavMesh());
    // Counts the agents still more than 0.6 m from their destination. A true comparison adds 1.
    auto far = [&] {
        int n = 0;
        for (NavMeshAgent* a : agents) n += math::Distance(a->GetNode()->Position(), a->Destination()) > 0.6f;
        return n;
    };
    RunUntil([&] { return far() == 0; }, 30.f);
    // The count is checked in place of the run's result, so a failure shows how many agents were
    // left behind.
    EXPECT_EQ(far(), 0);
}

}  // namespace
}  // namespace holdout::testing
