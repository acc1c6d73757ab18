// Bodies in the simulation: falling and resting, the collision matrix, moves at the next step,
// rotation constraints, and the pose written back to the node.
#include <glm/gtc/quaternion.hpp>

#include <memory>

#include "PhysicsFixture.h"
#include "platform/authoring/AssetDatabase.h"

using namespace holdout;
using namespace holdout::testing;

namespace {
// The size of a turn about whatever axis, in degrees. It normalises first because glm::angle
// assumes a unit quaternion, and products of rotations drift slightly from length 1.
float AngleDegrees(const glm::quat& q) {
    return glm::degrees(glm::angle(glm::normalize(q)));
}
}  // namespace

// One row of the ground suite. `name` becomes the suffix of the generated test's name, so it has
// to be unique and made of characters that gtest accepts there.
struct GroundCase {
    const char* name;
    bool mesh;
};
class BodyOnGround : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

// The same fall is run on two kinds of ground with one set of expectations, so both grounds must
// have their top at y = 0.
TEST_P(BodyOnGround, DynamicBoxFallsOntoStaticGroundAndRestsOnIt) {
    if (GetParam().mesh) {
        Node* g = Make("Ground", {0.f, 0.f, 0.f});
        // A 40 x 40 quad at y = 0 made of two triangles. Both are wound so that their normals
        // point up: for 0, 2, 1 the edges (40, 0, 40) and (40, 0, 0) have the cross product (0,
        // 1600, 0).
        g->AddComponent<MeshCollider>()->SetMesh({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}},
                                                 {0, 2, 1, 0, 3, 2});
    } else {
        Ground();
    }
    Node* box = Make("Box", {0.f, 3.f, 0.f});
    AddBox(box, glm::vec3(1.f));
    Rigidbody* rb = AddBody(box);

    // Early enough to catch the box in the air: 0.4 s of free fall covers about 0.78 m, to y = 2.2
    // at nearly 4 m/s, while the 2.5 m to the ground take about 0.7 s.
    Seconds(0.4f);
    EXPECT_LT(box->Position().y, 2.8f) << "the box should be falling";
    EXPECT_LT(rb->Velocity().y, -1.f);
    Seconds(3.f);
    // The box is 1 high, so its centre rests half a unit above the ground.
    EXPECT_NEAR(box->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(rb->Velocity()), 0.f, 0.05f);
    // The simulation's pose and the node's must agree once the body is at rest.
    EXPECT_NEAR(glm::distance(rb->Position(), box->Position()), 0.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyOnGround,
                         ::testing::Values(GroundCase{"BoxGround", false}, GroundCase{"MeshGround", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case drops a box onto a ground whose top is at y = 0, in an engine of its own, so that no
// layer settings or nodes carry over from the case before.
TEST_F(PhysicsTest, TheCollisionMatrixStopsTwoLayersColliding) {
    struct Case {
        const char* name;
        bool fromProject;  // the matrix of assets/project.json, else one set in code
        int boxLayer, groundLayer;
        bool collide;
    };
    // project.json keeps Pickup (11) apart from Pickup, but lets it rest on Ground (3).
    const Case cases[] = {{"set: together", false, 8, 9, true},
                          {"set: apart", false, 8, 9, false},
                          {"project: Pickup on Ground", true, 11, 3, true},
                          {"project: Pickup on Pickup", true, 11, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AssetDatabase> db;
        // Made before the engine and declared outside its block-mates' conditions, so it exists
        // when the engine is constructed and, by reverse order of destruction, outlives it.
        if (c.fromProject) db = std::make_unique<AssetDatabase>(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
        Engine local;
        if (!c.fromProject) {
            PhysicsSettings settings;
            // The pair is set explicitly in the "together" case too, so that case does not lean on
            // the default matrix.
            settings.SetLayerCollision(c.boxLayer, c.groundLayer, c.collide);
            PhysicsWorld::Instance().Configure(settings);
        }
        Node* g = Node::Create("Ground");
        g->SetLayer(c.groundLayer);
        g->SetPosition({0.f, -0.5f, 0.f});
        g->AddComponent<BoxCollider>()->size = {40.f, 1.f, 40.f};
        Node* box = Node::Create("Box");
        box->SetLayer(c.boxLayer);
        box->SetPosition({0.f, 2.f, 0.f});
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>();
        // Two seconds. A box that passes through falls about 19.6 m in that time, far below the -2
        // checked, while one that collides has long since landed at 0.5.
        for (int i = 0; i < 120; ++i) local.Frame(1.f / 60.f);
        if (c.collide) {
            EXPECT_NEAR(box->Position().y, 0.5f, 0.05f);
        } else {
            EXPECT_LT(box->Position().y, -2.f) << "the layers are kept apart: the box falls through";
        }
    }
}

// Both kinds of body must treat the two moves as requests: nothing changes at the call, and one
// physics step later body and node are both at the target.
TEST_F(PhysicsTest, MovePositionAndMoveRotationApplyAtTheNextStep) {
    for (bool kinematic : {true, false}) {
        Node* n = Make(kinematic ? "Kinematic" : "Dynamic", {0.f, 5.f, 0.f});
        AddBox(n, glm::vec3(1.f));
        // The last argument turns gravity off; otherwise the dynamic body would be falling while
        // its move is tested.
        Rigidbody* rb = AddBody(n, kinematic, false);
        Frames(3);
        const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
        rb->MovePosition({2.f, 5.f, 0.f});
        rb->MoveRotation(turned);
        EXPECT_NEAR(rb->Position().x, 0.f, 1e-5f) << "nothing moves before the step";
        EXPECT_NEAR(n->Position().x, 0.f, 1e-5f);
        // Frames until exactly one physics step has run.
        const double stepsBefore = engine.GetClock().fixedTime;
        while (engine.GetClock().fixedTime == stepsBefore) Frames(1);
        EXPECT_NEAR(rb->Position().x, 2.f, 1e-4f) << (kinematic ? "kinematic" : "dynamic");
        EXPECT_NEAR(n->Position().x, 2.f, 1e-4f);
        // The inverse of the wanted rotation times the actual one is what remains between them,
        // which is the identity when they match. This compares whole rotations without picking out
        // an axis.
        EXPECT_LT(AngleDegrees(glm::inverse(turned) * n->Rotation()), 0.1f);
        // Both passes start at (0, 5, 0), so the first body has to be gone before the second is
        // made there.
        Destroy(n);
        Frames(1);
    }
}

TEST_F(PhysicsTest, AKinematicMovePushesADynamicBodyOutOfItsWay) {
    Ground();
    Node* pusher = Make("Pusher", {-2.f, 0.5f, 0.f});
    AddBox(pusher, glm::vec3(1.f));
    AddBody(pusher, true);
    // To get from -2 past the 1.5 checked below, the pusher needs at least 70 moves of 0.05.
    pusher->AddComponent<KinematicDriver>()->step = {0.05f, 0.f, 0.f};
    Node* box = Make("Box", {0.f, 0.5f, 0.f});
    AddBox(box, glm::vec3(1.f));
    AddBody(box);
    Seconds(1.5f);
    EXPECT_GT(pusher->Position().x, 1.5f);
    // Two touching unit boxes have their centres 1 apart; 0.9 leaves a tenth for contact overlap.
    EXPECT_GT(box->Position().x, pusher->Position().x + 0.9f)
        << "the box is ahead of the pusher, not inside it";
}

TEST_F(PhysicsTest, FrozenRotationKeepsABoxLevelWhenItTipsOverAnEdge) {
    // A box dropped with most of its width over the edge of a pedestal tips off it unless its
    // rotation is frozen.
    for (bool frozen : {false, true}) {
        Engine local;
        Node* pedestal = Node::Create("Pedestal");
        pedestal->SetPosition({0.f, 0.5f, 0.f});
        pedestal->AddComponent<BoxCollider>()->size = glm::vec3(1.f);
        Node* box = Node::Create("Box");
        // The pedestal spans x from -0.5 to 0.5 with its top at y = 1. The box spans 0.35 to 1.35,
        // so only 0.15 of it is supported and its centre lies beyond the edge, which is what makes
        // a free box tip. It starts 0.1 above the top.
        box->SetPosition({0.85f, 1.6f, 0.f});
        box->AddComponent<BoxCollider>()->size = glm::vec3(1.f);
        auto* rb = box->AddComponent<Rigidbody>();
        if (frozen) rb->constraints = kFreezeRotation;
        for (int i = 0; i < 90; ++i) local.Frame(1.f / 60.f);
        if (frozen) {
            EXPECT_LT(AngleDegrees(box->Rotation()), 0.5f);
            EXPECT_NEAR(glm::length(rb->AngularVelocity()), 0.f, 1e-4f);
        } else {
            EXPECT_GT(AngleDegrees(box->Rotation()), 5.f) << "control: a free box tips";
        }
    }
}

// Gravity is off, so the only motion besides the teleport is the 1 m/s along x, and y must stay
// exactly where the node was put.
TEST_F(PhysicsTest, MovingTheNodeOfADynamicBodyTeleportsItAndKeepsItsVelocity) {
    Node* n = Make("Body", {0.f, 0.f, 0.f});
    AddSphere(n, 0.5f);
    Rigidbody* rb = AddBody(n, false, false);
    rb->SetVelocity({1.f, 0.f, 0.f});
    Frames(6);
    n->SetPosition({10.f, 3.f, 0.f});
    // Six frames are 0.1 s, so the body has drifted to x = 0.1 and still reports that. The next
    // six add the same drift to the new place, giving 10.1.
    EXPECT_NEAR(rb->Position().x, 0.1f, 0.05f) << "the simulation learns of it at the next sync";
    Frames(6);
    EXPECT_NEAR(n->Position().x, 10.1f, 0.05f);
    EXPECT_NEAR(n->Position().y, 3.f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1.f, 1e-4f);
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOffAndAccelerationIsMassIndependent) {
    Node* heavy = Make("Heavy", {0.f, 0.f, 0.f});
    AddSphere(heavy, 0.5f);
    Rigidbody* a = AddBody(heavy, false, false);
    // The masses differ by a factor of 100, so if mass entered into the result the two velocities
    // would be far apart.
    a->mass = 50.f;
    Node* light = Make("Light", {5.f, 0.f, 0.f});
    AddSphere(light, 0.5f);
    Rigidbody* b = AddBody(light, false, false);
    b->mass = 0.5f;
    Frames(2);
    for (int i = 0; i < 50; ++i) {
        // Applied anew before every step, since the expected speed counts each call for one step:
        // 50 steps x 0.02 s x 2 m/s^2 = 2 m/s.
        a->AddForce({0.f, 0.f, 2.f}, ForceMode::Acceleration);
        b->AddForce({0.f, 0.f, 2.f}, ForceMode::Acceleration);
        // The world is stepped directly, not through frames, to pair each force with exactly one
        // step of known length.
        PhysicsWorld::Instance().Step(0.02f);
    }
    EXPECT_NEAR(a->Velocity().z, 2.f, 0.01f);
    EXPECT_NEAR(b->Velocity().z, 2.f, 0.01f);
    EXPECT_NEAR(a->Velocity().y, 0.f, 1e-5f) << "gravity is off";
}

// A settled body sleeps (the step skips it) until something moves, pushes or unsupports it.
enum class Waker { Transform, Velocity, Force, SupportRemoved, MovedColliderPushes };
struct WakeCase {
    const char* name;
    Waker waker;
};
class SleepingBody : public PhysicsTest, public ::testing::WithParamInterface<WakeCase> {};

// The box first has to fall asleep undisturbed; then one disturbance is applied, checked shortly
// afterwards for waking and a second later for its effect on the motion.
TEST_P(SleepingBody, FallsAsleepWhenSettledAndWakesWhenDisturbed) {
    Node* ground = Ground();
    Node* box = Make("Box", {0.f, 0.5f, 0.f});
    AddBox(box, glm::vec3(1.f));
    Rigidbody* rb = AddBody(box);
    // Keeps the pushed or launched box sliding flat instead of tumbling, so its position alone
    // tells what happened.
    rb->constraints = kFreezeRotation;
    // Only a collider, with no body, standing 2 m clear of the box. It is there from the start so
    // that the settled scene already includes it.
    Node* pusher = Make("Pusher", {-3.f, 0.5f, 0.f});
    AddBox(pusher, glm::vec3(1.f));
    Seconds(4.f);
    ASSERT_TRUE(rb->IsSleeping()) << "a settled body falls asleep";
    const glm::vec3 rest = box->Position();
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);

    switch (GetParam().waker) {
        case Waker::Transform:
            // A drop of 2 m takes about 0.64 s, so the box is down again when it is checked after
            // the further second.
            box->SetPosition(rest + glm::vec3(0.f, 2.f, 0.f));
            break;
        case Waker::Velocity:
            rb->SetVelocity({4.f, 0.f, 0.f});
            break;
        case Waker::Force:
            // VelocityChange ignores mass, so this gives the same 4 m/s as the Velocity case by
            // another route.
            rb->AddForce({4.f, 0.f, 0.f}, ForceMode::VelocityChange);
            break;
        case Waker::SupportRemoved:
            // Nothing touches the box itself here; it has to wake because what it rested on is
            // gone.
            ground->GetComponent<BoxCollider>()->SetEnabled(false);
            break;
        case Waker::MovedColliderPushes:
            pusher->AddComponent<Slider>()->step = {0.05f, 0.f, 0.f};  // reaches the box in 40 frames
            break;
    }
    Frames(2);
    // After two frames the pusher has not yet reached the box, so the box may rightly still be
    // asleep.
    if (GetParam().waker != Waker::MovedColliderPushes) {
        EXPECT_FALSE(rb->IsSleeping());
    }
    // With the two frames above, the pusher makes 62 moves of 0.05, or 3.1 m. The first 2 m close
    // the gap and the rest pushes the box well past the 0.3 checked.
    Seconds(1.f);
    switch (GetParam().waker) {
        case Waker::Transform:
            EXPECT_NEAR(box->Position().y, 0.5f, 0.05f) << "it fell back onto the ground";
            break;
        case Waker::Velocity:
        case Waker::Force:
        case Waker::MovedColliderPushes:
            EXPECT_GT(box->Position().x, rest.x + 0.3f) << "it slid away";
            break;
        case Waker::SupportRemoved:
            EXPECT_LT(box->Position().y, -1.f) << "it fell";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SleepingBody,
    ::testing::Values(WakeCase{"MovedByItsTransform", Waker::Transform},
                      WakeCase{"GivenAVelocity", Waker::Velocity}, WakeCase{"GivenAForce", Waker::Force},
                      WakeCase{"ItsSupportRemoved", Waker::SupportRemoved},
                      WakeCase{"PushedByAColliderMovedByItsTransform", Waker::MovedColliderPushes}),
    [](const auto& info) { return std::string(info.param.name); });

// Materials: the contact's friction is the product of the two colliders' frictions and its
// restitution the product of their bouncinesses (Bullet's combine rules).
struct MaterialCase {
    const char* name;
    float boxFriction, groundFriction;
    float boxBounce, groundBounce;
};
class Material : public PhysicsTest, public ::testing::WithParamInterface<MaterialCase> {};

// Launches a resting box at 4 m/s and compares its slide with the stopping distance. Only friction
// is set from the row; the bounce columns serve the drop test.
TEST_P(Material, ASlidingBoxStopsAsTheCombinedFrictionSays) {
    const MaterialCase& mc = GetParam();
    Ground()->GetComponent<BoxCollider>()->friction = mc.groundFriction;
    Node* box = Make("Box", {0.f, 0.5f, 0.f});
    AddBox(box, glm::vec3(1.f))->friction = mc.boxFriction;
    Rigidbody* rb = AddBody(box);
    // Friction acts on the bottom face and could tip the box; the formula holds only for a box
    // that slides flat.
    rb->constraints = kFreezeRotation;
    Frames(3);
    rb->SetVelocity({4.f, 0.f, 0.f});
    // Long enough for every nonzero friction in the table: stopping takes 4 / (mu g), about 1.13 s
    // for the weakest, mu = 0.36. A new row with mu below about 0.27 would still be moving here.
    Seconds(1.5f);
    const float mu = mc.boxFriction * mc.groundFriction;
    // Handled apart because the stopping distance divides by mu. Without friction the box just
    // covers 4 m/s x 1.5 s = 6 m.
    if (mu == 0.f) {
        EXPECT_NEAR(box->Position().x, 6.f, 0.2f) << "nothing slows a frictionless slide";
        return;
    }
    // v^2 / (2 mu g): the distance a box sliding at 4 m/s needs to stop.
    const float stop = 16.f / (2.f * mu * 9.81f);
    // For mu = 0.6 x 0.6 = 0.36 the expected stop is about 2.27 m, with 15% allowed either way.
    EXPECT_NEAR(box->Position().x, stop, 0.15f * stop);
    EXPECT_NEAR(rb->Velocity().x, 0.f, 0.05f);
}

TEST_P(Material, ADroppedBoxReboundsAsTheCombinedBouncinessSays) {
    const MaterialCase& mc = GetParam();
    Ground()->GetComponent<BoxCollider>()->bounciness = mc.groundBounce;
    Node* box = Make("Box", {0.f, 2.5f, 0.f});  // its bottom 2 m above the ground
    AddBox(box, glm::vec3(1.f))->bounciness = mc.boxBounce;
    Rigidbody* rb = AddBody(box);
    rb->constraints = kFreezeRotation;
    bool landed = false;
    float peak = 0.f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const float bottom = box->Position().y - 0.5f;
        // Heights count only after the first touch; otherwise the peak would be the 2 m the box
        // was dropped from.
        if (!landed && bottom < 0.05f) landed = true;
        if (landed) peak = std::max(peak, bottom);
    }
    // Needed for the rows with no bounce: they expect a peak of 0, which is also what a box that
    // never landed would leave.
    ASSERT_TRUE(landed);
    // Bounciness 0.9 on 0.9 gives e = 0.81 and a rebound of about 1.31 m from the 2 m drop; if
    // either factor is 0, the box stays down.
    const float e = mc.boxBounce * mc.groundBounce;
    // A rebound with restitution e climbs e^2 of the drop.
    EXPECT_NEAR(peak, e * e * 2.f, 0.05f + 0.25f * e * e * 2.f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Material,
                         ::testing::Values(MaterialCase{"Default", 0.6f, 0.6f, 0.f, 0.f},
                                           MaterialCase{"Rough", 1.f, 1.f, 0.9f, 0.f},
                                           MaterialCase{"IceOnRock", 0.f, 1.f, 0.9f, 0.9f},
                                           MaterialCase{"BouncyOnSoft", 0.5f, 0.8f, 0.9f, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two equal boxes settle side by side, and the ordinary one is the control: it shows that the time
// given is enough for sleep, so the other stays awake only because of its flag.
TEST_F(PhysicsTest, ABodyThatNeverSleepsStaysAwakeAtRest) {
    Ground();
    Node* a = Make("Awake", {-2.f, 0.5f, 0.f});
    AddBox(a, glm::vec3(1.f));
    Rigidbody* awake = AddBody(a);
    awake->neverSleep = true;
    Node* s = Make("Sleeper", {2.f, 0.5f, 0.f});
    AddBox(s, glm::vec3(1.f));
    Rigidbody* sleeper = AddBody(s);
    Seconds(4.f);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_FALSE(awake->IsSleeping());
    awake->Sleep();
    Frames(1);
    EXPECT_FALSE(awake->IsSleeping()) << "even when told to";
    EXPECT_NEAR(a->Position().y, 0.5f, 0.05f);

    // Allowed to sleep again, it does; a high threshold puts a slowly sliding body to sleep.
    awake->neverSleep = false;
    Seconds(3.f);
    EXPECT_TRUE(awake->IsSleeping());
    sleeper->sleepThreshold = 1.f;
    sleeper->SetVelocity({0.5f, 0.f, 0.f});
    Seconds(3.f);
    EXPECT_TRUE(sleeper->IsSleeping());
}

// The body a collider moves with, asked again after the hierarchy or the bodies changed.
enum class AttachChange {
    ReparentUnderBody,
    ReparentAwayFromBody,
    ParentReparented,
    BodyDisabled,
    BodyDestroyed,
    BodyAddedAbove
};
struct AttachCase {
    const char* name;
    AttachChange change;
    // Compared as text, so the node names made in the test must match these exactly.
    const char* expected;  // name of the body's node, or "" for none
};
class AttachedBody : public PhysicsTest, public ::testing::WithParamInterface<AttachCase> {};

// The chain is Carrier (with a body), Holder, Item (with the collider), and Other stands apart
// without a body. The answers expected are those of the nearest enabled body at or above the
// collider's node.
TEST_P(AttachedBody, FollowsTheHierarchyAndTheBodies) {
    Node* carrier = Make("Carrier", {0.f, 5.f, 0.f});
    // Kinematic, so the carrier holds its place instead of falling during the frames.
    Rigidbody* carrierBody = AddBody(carrier, true);
    Node* other = Make("Other", {5.f, 5.f, 0.f});
    Node* holder = Make("Holder", {0.f, 0.f, 0.f});
    holder->SetParent(carrier);
    Node* item = Make("Item", {0.f, 0.f, 0.f});
    item->SetParent(holder);
    Collider* c = AddSphere(item, 0.5f, true);
    Frames(1);
    // Asking before the change matters: an answer remembered from here and not refreshed would
    // show up as a wrong name below.
    ASSERT_EQ(c->AttachedRigidbody(), carrierBody);

    switch (GetParam().change) {
        case AttachChange::ReparentUnderBody:
            // A detour through a parent without a body, so the answer must change to none and then
            // back to Carrier.
            item->SetParent(other);
            ASSERT_EQ(c->AttachedRigidbody(), nullptr);
            item->SetParent(carrier);
            break;
        case AttachChange::ReparentAwayFromBody:
            item->SetParent(other);
            break;
        case AttachChange::ParentReparented:
            AddBody(other, true);
            // The item's own parent stays the same; only its grandparent changes, and the collider
            // must notice that as well.
            holder->SetParent(other);
            break;
        case AttachChange::BodyDisabled:
            carrierBody->SetEnabled(false);
            break;
        case AttachChange::BodyDestroyed:
            // Destroys the component, not its node, so the hierarchy stays whole and only the body
            // drops out.
            Destroy(carrierBody);
            break;
        case AttachChange::BodyAddedAbove:
            // Carrier still has its body, but Holder's is nearer to the item and must win.
            AddBody(holder, true);
            break;
    }
    // Asked at once, with no frame in between, so the change must already count; asked again after
    // a frame, it must not revert.
    Rigidbody* rb = c->AttachedRigidbody();
    EXPECT_EQ(rb ? rb->GetNode()->Name() : std::string(), GetParam().expected);
    Frames(1);
    rb = c->AttachedRigidbody();
    EXPECT_EQ(rb ? rb->GetNode()->Name() : std::string(), GetParam().expected) << "after a frame";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, AttachedBody,
    ::testing::Values(AttachCase{"ReparentUnderBody", AttachChange::ReparentUnderBody, "Carrier"},
                      AttachCase{"ReparentAwayFromBody", AttachChange::ReparentAwayFromBody, ""},
                      AttachCase{"ParentReparented", AttachChange::ParentReparented, "Other"},
                      AttachCase{"BodyDisabled", AttachChange::BodyDisabled, ""},
                      AttachCase{"BodyDestroyed", AttachChange::BodyDestroyed, ""},
                      AttachCase{"BodyAddedAbove", AttachChange::BodyAddedAbove, "Holder"}),
    [](const auto& info) { return std::string(info.param.name); });
