// Rebuilding at run time: removing all data, building on a worker thread while agents walk, and
// the agents surviving the gap and carrying on where they stood.
#include "NavTestSupport.h"
#include "platform/scene/Routine.h"

namespace holdout::testing {
namespace {

/// Rebuilds like the map baker: remove everything, rebuild each surface in the background, add
/// its data, wait a frame.
class Baker : public Component {
public:
    // Must be filled before the routine starts, because starting it runs straight into the loop
    // over this list.
    std::vector<NavMeshSurface*> surfaces;
    // One entry for each build started, in order, so that a test can watch a build the routine is
    // still waiting for.
    std::vector<std::shared_ptr<AsyncOperation>> operations;
    bool done = false;
    // Works through the surfaces one at a time. The world has no mesh from the first line until
    // the first surface's data is added, and agents stand still for that long.
    Routine Bake() {
        NavMesh::RemoveAllData();
        for (NavMeshSurface* s : surfaces) {
            auto op = s->UpdateNavMeshAsync();
            operations.push_back(op);
            // Suspends the routine until the build is handed over. The local pointer lives in the
            // routine's own state and keeps the operation alive meanwhile.
            co_await *op;
            // The data was taken out of the world above, so the finished build has to be added
            // explicitly.
            s->AddData();
            co_await EndOfFrame();
        }
        done = true;
    }
};

// Holds one surface and the agents walking on it. The two checks look at the whole group, so a
// single straggler makes them false.
class RebuildTest : public NavTest {
protected:
    NavMeshSurface* surface = nullptr;
    std::vector<NavMeshAgent*> agents;

    /// A 30 x 30 m ground with a few pillars, and four agents crossing it.
    void Field() {
        surface = Ground(Vec3(0.f), 30.f, 30.f);
        // The pillars stand at x = -6, -2, 2 and 6. The agents start and end on the same x values,
        // so each has a pillar in its direct way.
        for (int i = 0; i < 4; ++i) Box("Pillar", Vec3(-6 + 4 * i, 1, 0), Vec3(1, 2, 1), surface->GetNode());
        surface->BuildNavMesh();
        for (int i = 0; i < 4; ++i) {
            agents.push_back(Agent(Vec3(-6 + 4 * i, 0, -12)));
            agents.back()->SetDestination(Vec3(-6 + 4 * i, 0, 12));
        }
    }
    bool AllOnMesh() const {
        for (auto* a : agents)
            if (!a->IsOnNavMesh()) return false;
        return true;
    }
    // Compares with the agent's own remembered destination, so it also fails if a rebuild loses
    // that.
    bool AllArrived() const {
        for (auto* a : agents)
            if (math::Distance(a->GetNode()->Position(), a->Destination()) > 0.15f) return false;
        return true;
    }
};

TEST_F(RebuildTest, RemovingAllDataTakesAgentsOffTheMeshAndABuildPutsThemBackWhereTheyStood) {
    Field();
    Frames(60);
    std::vector<Vec3> before;
    // After a second the agents are in the middle of their walk, so going back to the start would
    // show as a change of place.
    for (auto* a : agents) before.push_back(a->GetNode()->Position());
    NavMesh::RemoveAllData();
    EXPECT_FALSE(NavMesh::HasData());
    EXPECT_FALSE(surface->IsDataAdded());
    // Checked without a frame in between: removing the data detaches the agents at once.
    for (auto* a : agents) EXPECT_FALSE(a->IsOnNavMesh());
    Frames(30);
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_EQ(agents[i]->GetNode()->Position(), before[i]) << "off the mesh nobody moves";
        EXPECT_FALSE(agents[i]->SetDestination(Vec3(0, 0, 12)));
        // The refused call above was still remembered, so this one puts the agent's own target
        // back. Without it the four would head for the same point and could not arrive.
        agents[i]->SetDestination(Vec3(-6 + 4 * float(i), 0, 12));
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 0, -10), hit, 1.f, NavMeshAreas::All));

    surface->BuildNavMesh();
    // The build attaches the agents within the call, before another frame runs.
    EXPECT_TRUE(AllOnMesh());
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(math::Distance(agents[i]->NextPosition(), before[i]), 0.05f) << "re-attached in place";
    EXPECT_TRUE(RunUntil([&] { return AllArrived(); }, 20.f)) << "and they carry on to their destinations";
}

TEST_F(RebuildTest, ABackgroundRebuildOfDataInTheWorldSwapsItUnderWalkingAgents) {
    Field();
    Frames(30);
    // The pillars go; the rebuild is collected now and lands a few frames later.
    for (const auto& child : surface->GetNode()->Children()) child->SetActive(false);
    // The pillars are switched off before this call because the geometry is gathered in it. A
    // change made afterwards would not be in this build.
    auto op = surface->UpdateNavMeshAsync();
    EXPECT_FALSE(op->isDone) << "the build runs on a worker, not in the call";
    int completions = 0;
    // Counts the calls, so a completion reported twice would be noticed.
    op->completed.Add([&](AsyncOperation&) { ++completions; });
    std::vector<Vec3> before;
    for (auto* a : agents) before.push_back(a->GetNode()->Position());
    bool alwaysOnMesh = true;
    // A finished build is handed over while frames are stepped, so the loop must keep stepping.
    // The short sleep gives the worker real time, and the upper limit keeps a stuck build from
    // hanging the test.
    for (int i = 0; i < 10000 && !op->isDone; ++i) {
        Frames(1);
        // Looked at after each frame, including the one in which the data is swapped, so even a
        // gap of one frame would be caught.
        alwaysOnMesh &= AllOnMesh();
        if (!op->isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(alwaysOnMesh) << "the old data serves until the new takes its place";
    // The data was in the world when the build began, so it is replaced without a call to add it.
    EXPECT_TRUE(surface->IsDataAdded());
    EXPECT_TRUE(AllOnMesh());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(-2, 0, 0), hit, 0.3f, NavMeshAreas::All))
        << "the pillar's hole is gone";
    EXPECT_TRUE(RunUntil([&] { return AllArrived(); }, 20.f));
}

TEST_F(RebuildTest, TheBakersRoutineRebuildsThroughTheGapAndAgentsResume) {
    Field();
    Frames(30);
    auto* baker = Node::Create("Baker")->AddComponent<Baker>();
    baker->surfaces = {surface};
    std::vector<Vec3> before;
    for (auto* a : agents) before.push_back(a->GetNode()->Position());
    baker->StartRoutine(baker->Bake());
    // The routine runs at once up to its first wait, so the data is already removed and one build
    // under way when the start call returns.
    ASSERT_EQ(baker->operations.size(), 1u);
    bool frozen = true, offDuringGap = true;
    for (int i = 0; i < 10000 && !baker->operations[0]->isDone; ++i) {
        // The checks come before the frame is stepped. The loop ends once the build is done, so
        // they never look at agents that have been put back on the mesh.
        for (size_t k = 0; k < agents.size(); ++k) {
            offDuringGap &= !agents[k]->IsOnNavMesh();
            frozen &= agents[k]->GetNode()->Position() == before[k];
        }
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(offDuringGap);
    EXPECT_TRUE(frozen);
    // A finished build is not yet a finished bake: the routine still has to add the data and wait
    // a frame.
    ASSERT_TRUE(RunUntil([&] { return baker->done; }, 5.f));
    EXPECT_TRUE(surface->IsDataAdded());
    EXPECT_TRUE(AllOnMesh());
    EXPECT_TRUE(RunUntil([&] { return AllArrived(); }, 20.f));
}

TEST_F(RebuildTest, TwoInterleavedBakesLeaveTheLaterGeometryInTheWorldOnce) {
    Field();
    // The first pillar, at x = -6, tells the two builds apart: it is an obstacle in the first and
    // left out of the second.
    Node* pillar = surface->GetNode()->GetChild(0);
    auto* first = Node::Create("First")->AddComponent<Baker>();
    auto* second = Node::Create("Second")->AddComponent<Baker>();
    first->surfaces = second->surfaces = {surface};
    first->StartRoutine(first->Bake());
    // The second level-up comes before the first bake is done, and the world changed between.
    pillar->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
    // Starts while the first routine is still waiting on the same surface. It removes the data
    // again and asks for a second build, so two results for one surface are on their way.
    second->StartRoutine(second->Bake());
    // Waits for both routines, because the one that ends last could still put older data in the
    // world.
    for (int i = 0; i < 10000 && !(first->done && second->done); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(first->done && second->done);
    EXPECT_TRUE(surface->IsDataAdded());
    NavMeshHit hit;
    // The pillar's centre is 1 m above the ground, so this samples the ground at its foot.
    EXPECT_TRUE(NavMesh::SamplePosition(pillar->Position() - Vec3(0, 1, 0), hit, 0.3f, NavMeshAreas::All))
        << "the later request's data wins whichever build ends last";
    // One instance only: removing the surface's data empties the world.
    surface->RemoveData();
    EXPECT_FALSE(NavMesh::HasData());
    EXPECT_TRUE(AllOnMesh() == false);
}

TEST_F(RebuildTest, ASurfaceDestroyedDuringItsBuildStillCompletesTheOperation) {
    Field();
    auto op = surface->UpdateNavMeshAsync();
    Destroy(surface->GetNode());
    // The operation is held here by its own pointer and outlives the surface. Code waiting on it
    // must be released even though nobody is left to take the mesh.
    WaitFor(*op);
    EXPECT_FALSE(NavMesh::HasData());
}

TEST_F(RebuildTest, ASurfaceBuildsOnStartAndDisablingItTakesItsDataOut) {
    // Built by hand because the ground helper switches building on start off, which is the very
    // thing tested here.
    Node* g = Box("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    auto* s = g->AddComponent<NavMeshSurface>();
    NavMeshAgent* agent = Agent(Vec3(0, 0, 0));
    EXPECT_FALSE(agent->IsOnNavMesh()) << "nothing is built before the first frame";
    Frames(1);
    EXPECT_TRUE(s->IsDataAdded());
    EXPECT_TRUE(agent->IsOnNavMesh());
    // Switching the surface off and on takes effect at once. No frame runs before the agent is
    // checked, so it leaves and rejoins the mesh within the calls.
    s->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    s->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh()) << "its own data comes back without a rebuild";
}

}  // namespace
}  // namespace holdout::testing
