// The mover on its own: the slope probe against real slopes, arrival, and the variants that follow
// a navigation agent around an obstacle (zombies step by hand, workers let the agent drive).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "player/CharacterMover.h"
#include "player/Mover.h"
#include "player/PlayerWorld.h"

using namespace holdout;
using holdout::testing::PlayerWorld;

namespace {

// Checks how movers behave against real geometry, from a single slope query up to whole walks. The
// slope cases lay a ramp under the player of the test world and compare the adjusted motion with
// the ramp's normal. The arrival test asks a bare Mover for distances without running a frame. The
// path cases build a navigation mesh around a wall, then run frames in which Driver calls one
// Mover variant per physics step until the target is reached. The last test drives a rigid body
// through CharacterMover and switches its permission to move on and off.
struct SlopeCase {
    const char* name;
    float degrees;
    /// Within (3, maxSlopeLimit]: the motion is bent along it.
    bool walkable;
};
// GoogleTest finds this overload by argument type and prints the case name when a test fails,
// instead of the struct's raw bytes.
void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.name;
}

// PlayerWorld is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class MoverOnSlopes : public PlayerWorld, public ::testing::WithParamInterface<SlopeCase> {};

// The player's slope limit is 35 degrees.
const SlopeCase kSlopes[] = {
    {"AlmostFlatCountsAsLevel", 2.f, false},
    {"WalkableSlopeBendsTheMotion", 20.f, true},
    {"TooSteepIsNotASlope", 50.f, false},
};

}  // namespace

TEST_P(MoverOnSlopes, TheSlopeProbeJudgesTheSurfaceUnderTheFeet) {
    const SlopeCase& c = GetParam();
    // A ramp rising toward +z whose top surface passes through `feet`, away from the yard's own.
    const Vec3 feet(-14.f, 0.5f, -14.f);
    // A negative turn about x leans the normal toward -z, which makes the surface climb toward +z.
    // At 20 degrees the normal is about (0, 0.94, -0.34).
    const Quat tilt = math::Euler(-c.degrees, 0.f, 0.f);
    const Vec3 normal = tilt * Vec3Up;
    Node* ramp = GetEngine().Scenes().ActiveScene().CreateNode("Ramp");
    ramp->SetLayer(Physics::NameToLayer("Slope"));
    // The box is 0.5 thick, so its centre sits half of that, 0.25, below the feet along the
    // normal. That puts the top face exactly through them at any tilt.
    ramp->SetPositionAndRotation(feet - normal * 0.25f, tilt);
    ramp->AddComponent<BoxCollider>()->size = Vec3(4.f, 0.5f, 4.f);
    Body()->SetPosition(feet);

    Mover* mover = PlayerMover();
    const Vec3 motion(0.f, 0.f, 6.f);
    // Bending must keep the speed: on the 20 degree ramp, 6 along z becomes about (0, 2.05, 5.64),
    // still 6 long. The angle and the slope flag are read after this call.
    const Vec3 fixed = mover->FixMotionBySlope(QuatIdentity, motion);
    EXPECT_NEAR(mover->AngleWithWahtsUnder(), c.degrees, 0.2f);
    EXPECT_EQ(mover->IsOnSlope(), c.walkable);
    EXPECT_NEAR(math::Magnitude(fixed), 6.f, 1e-4f);
    if (c.walkable) {
        // A zero dot product with the normal means the motion lies in the ramp's surface; the
        // positive y then tells uphill from downhill.
        EXPECT_NEAR(math::Dot(fixed, normal), 0.f, 1e-3f);
        EXPECT_GT(fixed.y, 0.f);
    } else {
        // Both the nearly flat and the too steep ramp must hand the motion back exactly, hence no
        // tolerance.
        EXPECT_EQ(fixed, motion);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, MoverOnSlopes, ::testing::ValuesIn(kSlopes));

TEST(MoverArrival, TheStoppingDistanceIsTheLeastArrivalRadius) {
    Engine engine;
    Node* n = engine.Scenes().ActiveScene().CreateNode("Walker");
    auto* mover = n->AddComponent<Mover>();
    mover->stoppingDistance = 0.5f;
    n->SetPosition({1, 0, 0});
    const Vec3 des(0, 0, 0);
    EXPECT_TRUE(mover->HasRaeched(Vec3(0.4f, 0, 0), des));
    EXPECT_FALSE(mover->HasRaeched(Vec3(0.6f, 0, 0), des));
    // A smaller radius still uses the stopping distance, a larger one widens it.
    EXPECT_TRUE(mover->HasRaeched(Vec3(0.45f, 0, 0), des, 0.1f));
    EXPECT_TRUE(mover->HasRaeched(Vec3(3.4f, 0, 0), des, 3.5f));
    EXPECT_FALSE(mover->HasRaeched(Vec3(3.6f, 0, 0), des, 3.5f));
    // The forms without a position measure from the mover's own node.
    EXPECT_FALSE(mover->HasRaeched(des));
    // The node stands exactly 1 from the target, so this also fixes the comparison as inclusive.
    EXPECT_TRUE(mover->HasRaeched(des, 1.f));
}

namespace {

// Selects the Mover call that Driver makes, and with it whether the agent may write the node's
// position: that stays on for AgentDrives and is expected off for the other three.
enum class Drive { StepByHand, Wheelchair, AgentDrives, BodyAlongThePath };

struct AgentCase {
    const char* name;
    Drive drive;
};
void PrintTo(const AgentCase& c, std::ostream* os) {
    *os << c.name;
}

/// Calls the mover once per physics step the way the characters do.
class Driver : public Component {
public:
    Drive drive = Drive::StepByHand;
    Vec3 target{0.f};
    /// Units per second.
    float speed = 3.f;
    // Largest distance the node moved during a single mover call, compared with the allowed step
    // once the walk is over.
    float longestStep = 0.f;

    void PhysicsUpdate() override {
        auto* agent = GetComponent<NavMeshAgent>();
        auto* mover = GetComponent<Mover>();
        // Until the agent has been placed on the mesh there is no path to follow, so the step is
        // skipped and not measured.
        if (!agent->IsOnNavMesh()) return;
        const Vec3 before = GetNode()->Position();
        const float dt = Time::FixedDeltaTime();
        switch (drive) {
            case Drive::StepByHand:
                // The hand-stepped variants take a distance per call, so the speed per second is
                // scaled by the physics step.
                mover->Move(agent, target, speed * dt, 10.f * dt, true);
                break;
            case Drive::Wheelchair:
                mover->WheelchairMove(agent, target, speed * dt, 10.f * dt, true);
                break;
            case Drive::AgentDrives:
                mover->Move(agent, target);
                // No speed is passed here; the pace comes from the agent's own speed, which the
                // test sets to the same 3.
                break;
            case Drive::BodyAlongThePath:
                // Unlike the hand-stepped calls, this one gets the speed per second, unscaled,
                // along with the body to move.
                mover->Move(agent, GetComponent<Rigidbody>(), target, speed, 600.f * dt, true);
                break;
        }
        longestStep = std::max(longestStep, math::Distance(GetNode()->Position(), before));
    }
};

class MoverWithAnAgent : public ::testing::TestWithParam<AgentCase> {
protected:
    // The level is set through a static call and outlives the fixture, so TearDown sets it back to
    // Info for later tests.
    void SetUp() override { Log::SetMinimumLevel(LogLevel::Error); }
    void TearDown() override { Log::SetMinimumLevel(LogLevel::Info); }
    Node* Box(const char* name, const Vec3& center, const Vec3& size) {
        Node* n = Node::Create(name);
        n->SetPosition(center);
        n->AddComponent<BoxCollider>()->size = size;
        return n;
    }
    Engine engine;
};

const AgentCase kAgentCases[] = {
    {"ZombiesStepTheirAgentByHand", Drive::StepByHand},
    {"AWheelchairTurnsBeforeItGoes", Drive::Wheelchair},
    {"WorkersLetTheAgentDrive", Drive::AgentDrives},
    {"ABodyFollowsThePath", Drive::BodyAlongThePath},
};

}  // namespace

TEST_P(MoverWithAnAgent, GoesAroundAWallAndArrives) {
    const AgentCase& c = GetParam();
    Node* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* surface = ground->AddComponent<NavMeshSurface>();
    // The mesh is built by hand further down, once the wall exists; a mesh built without the wall
    // would lead straight through it.
    surface->buildOnStart = false;
    surface->collectObjects = NavMeshSurface::CollectObjects::All;
    // A wall across the straight line from start to target.
    Box("Wall", {0, 1, 0}, {8, 2, 0.5f});
    surface->BuildNavMesh();

    const Vec3 start(0, 0, -5), target(0, 0, 5);
    Node* walker = Node::Create("Walker");
    walker->SetPosition(start);
    if (c.drive == Drive::BodyAlongThePath) {
        // With rotation frozen the upright capsule can't tip over. Its centre at 0.8, half the
        // height of 1.6, puts its lowest point at the node's origin.
        walker->AddComponent<Rigidbody>()->constraints = kFreezeRotation;
        auto* capsule = walker->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.6f;
        capsule->center = Vec3(0, 0.8f, 0);
    }
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->speed = 3.f;
    auto* mover = walker->AddComponent<Mover>();
    auto* driver = walker->AddComponent<Driver>();
    driver->drive = c.drive;
    driver->target = target;

    bool arrived = false, throughTheWall = false;
    // At most 15 simulated seconds. The detour past a wall end at x = 4 is about 12.8 units, a
    // little over 4 seconds at speed 3, which leaves room for turning.
    for (int frame = 0; frame < 60 * 15 && !arrived; ++frame) {
        engine.Frame(1.f / 60.f);
        const Vec3 p = walker->Position();
        // The bounds are half the wall's size. At 3 units per second a frame covers 0.05, so
        // crossing the 0.5 thick wall would take about ten frames and can't slip between two
        // samples.
        throughTheWall = throughTheWall || (std::abs(p.x) < 4.f && std::abs(p.z) < 0.25f);
        arrived = mover->HasRaeched(target);
    }
    EXPECT_TRUE(arrived) << "stuck at " << walker->Position().x << ", " << walker->Position().z;
    EXPECT_FALSE(throughTheWall);
    // The stepped variants take the agent's hands off the node and never step farther than asked.
    const bool byHand = c.drive == Drive::StepByHand || c.drive == Drive::Wheelchair;
    EXPECT_EQ(agent->updatePosition, !byHand && c.drive != Drive::BodyAlongThePath);
    if (byHand) {
        // The small allowance absorbs float rounding in the measured distance.
        EXPECT_LE(driver->longestStep, 3.f * Time::FixedDeltaTime() + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Agents, MoverWithAnAgent, ::testing::ValuesIn(kAgentCases));

TEST(CharacterMoverTest, DrivesItsBodyAlongItsDirectionOnlyWhileItMayMove) {
    Engine engine;
    Node* ground = Node::Create("Ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = Vec3(20, 1, 20);
    Node* walker = Node::Create("Walker");
    walker->AddComponent<Rigidbody>()->constraints = kFreezeRotation;
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.6f;
    capsule->center = Vec3(0, 0.8f, 0);
    auto* mover = walker->AddComponent<CharacterMover>();
    mover->SetDirection(Vec3(1, 0, 0));
    mover->SetLinearSpeed(2.f);

    for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);
    // Direction and speed are set, but without SetCanMove(true) half a second of frames must leave
    // the body in place.
    EXPECT_NEAR(walker->Position().x, 0.f, 1e-3f);

    mover->SetCanMove(true);
    for (int i = 0; i < 60; ++i) engine.Frame(1.f / 60.f);
    // Sixty frames make one second, so speed 2 should cover about 2 units; the tolerance allows
    // for the start of the motion.
    EXPECT_NEAR(walker->Position().x, 2.f, 0.15f);
    EXPECT_NEAR(walker->GetComponent<Rigidbody>()->Velocity().x, 2.f, 0.1f);
    EXPECT_EQ(mover->CurrentMotion().x, 2.f);

    mover->SetCanMove(false);
    // A few frames let the stop take effect before the resting position is read. In the half
    // second after that, a body still moving at 2 would travel a whole unit.
    for (int i = 0; i < 3; ++i) engine.Frame(1.f / 60.f);
    const float stoppedAt = walker->Position().x;
    for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);
    EXPECT_NEAR(walker->Position().x, stoppedAt, 1e-3f);
}
