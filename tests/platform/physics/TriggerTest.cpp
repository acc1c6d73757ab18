// Trigger contacts: one enter, stays while inside, one exit; bodies, kinematic bodies and
// transform-moved colliders all trigger; trigger pairs need a body; removal sends exit.
#include "PhysicsFixture.h"

using namespace holdout;
using namespace holdout::testing;

namespace {
/// A 2 m trigger box at the origin with a log on its node.
TriggerLog* Volume(Node*& node, bool withBody = false) {
    node = Node::Create("Volume");
    auto* c = node->AddComponent<BoxCollider>();
    c->size = glm::vec3(2.f);
    c->isTrigger = true;
    if (withBody) node->AddComponent<Rigidbody>()->isKinematic = true;
    return node->AddComponent<TriggerLog>();
}
}  // namespace

TEST_F(PhysicsTest, ABodyWalkingThroughAVolumeGetsOneEnterStaysWhileInsideAndOneExit) {
    Node* volume;
    TriggerLog* inside = Volume(volume);
    Node* walker = Make("Walker", {-3.f, 0.f, 0.f});
    AddSphere(walker, 0.25f);
    AddBody(walker, false, false);
    walker->AddComponent<Walker>()->velocity = {3.f, 0.f, 0.f};
    TriggerLog* own = walker->AddComponent<TriggerLog>();

    Seconds(1.f);  // x = 0: well inside
    EXPECT_EQ(inside->Count("enter:Walker"), 1);
    EXPECT_EQ(inside->Count("exit:Walker"), 0);
    EXPECT_GT(inside->Count("stay:Walker"), 5);
    Seconds(1.5f);  // x = 4.5: out again
    EXPECT_TRUE(inside->OneVisitBy("Walker")) << ::testing::PrintToString(inside->events);
    EXPECT_TRUE(own->OneVisitBy("Volume")) << "the walker's side hears of it too";
    EXPECT_EQ(inside->events.size(), own->events.size());
}

TEST_F(PhysicsTest, ATriggerOnAChildOfABodyReportsToTheBodysNodeToo) {
    Node* volume;
    TriggerLog* log = Volume(volume);
    Node* player = Make("Player", {-3.f, 0.f, 0.f});
    AddSphere(player, 0.25f);
    AddBody(player, false, false);
    player->AddComponent<Walker>()->velocity = {3.f, 0.f, 0.f};
    TriggerLog* bodyLog = player->AddComponent<TriggerLog>();
    Node* sensor = Node::Create("Sensor", player);
    sensor->SetLocalPosition({0.f, 0.f, 2.f});  // passes 2 m beside the walker's own path
    AddSphere(sensor, 0.5f, true);
    TriggerLog* sensorLog = sensor->AddComponent<TriggerLog>();
    volume->SetPosition({0.f, 0.f, 2.f});
    volume->GetComponent<BoxCollider>()->isTrigger = false;  // a solid crate the sensor passes through

    Seconds(2.5f);
    EXPECT_TRUE(sensorLog->OneVisitBy("Volume")) << ::testing::PrintToString(sensorLog->events);
    EXPECT_TRUE(bodyLog->OneVisitBy("Volume")) << ::testing::PrintToString(bodyLog->events);
    EXPECT_TRUE(log->OneVisitBy("Sensor")) << ::testing::PrintToString(log->events);
}

struct MoverCase {
    const char* name;
    bool body;    // a kinematic Rigidbody on the mover
    bool byMove;  // moved by MovePosition (else by its transform)
};
class MovedColliderTriggers : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(MovedColliderTriggers, WhenMovedThroughAVolume) {
    Node* volume;
    TriggerLog* log = Volume(volume);
    Node* mover = Make("Mover", {-3.f, 0.f, 0.f});
    AddBox(mover, glm::vec3(0.5f));
    if (GetParam().body) AddBody(mover, true);
    if (GetParam().byMove)
        mover->AddComponent<KinematicDriver>()->step = {0.06f, 0.f, 0.f};  // 3 m/s
    else
        mover->AddComponent<Slider>()->step = {0.05f, 0.f, 0.f};  // 3 m/s
    Seconds(2.5f);
    EXPECT_GT(mover->Position().x, 4.f);
    EXPECT_TRUE(log->OneVisitBy("Mover")) << ::testing::PrintToString(log->events);
}

INSTANTIATE_TEST_SUITE_P(Physics, MovedColliderTriggers,
                         ::testing::Values(MoverCase{"StaticColliderMovedByItsTransform", false, false},
                                           MoverCase{"KinematicBodyMovedByItsTransform", true, false},
                                           MoverCase{"KinematicBodyMovedByMovePosition", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TwoTriggersTouchOnlyWhenOneSideHasABody) {
    for (bool withBody : {false, true}) {
        Engine local;
        Node* volume;
        TriggerLog* log = Volume(volume, withBody);
        Node* pickup = Node::Create("Pickup");
        pickup->SetPosition({-3.f, 0.f, 0.f});
        auto* c = pickup->AddComponent<SphereCollider>();
        c->radius = 0.3f;
        c->isTrigger = true;
        pickup->AddComponent<Slider>()->step = {0.05f, 0.f, 0.f};
        for (int i = 0; i < 150; ++i) local.Frame(1.f / 60.f);
        if (withBody) {
            EXPECT_TRUE(log->OneVisitBy("Pickup")) << ::testing::PrintToString(log->events);
        } else {
            EXPECT_TRUE(log->events.empty()) << ::testing::PrintToString(log->events);
        }
    }
}

enum class Removal { DisableCollider, DeactivateNode, DeactivateParent, DestroyNode };
struct RemovalCase {
    const char* name;
    Removal how;
    bool volumeHearsExit;
    bool removedSideHearsExit;
};
class RemovalInsideVolume : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalInsideVolume, EndsThePairAndTheColliderLeavesQueries) {
    const RemovalCase& rc = GetParam();
    Node* volume;
    TriggerLog* log = Volume(volume);
    Node* holder = Make("Holder", {0.f, 0.f, 0.f});
    Node* pickup = Node::Create("Pickup", holder);
    pickup->SetLayer(8);
    SphereCollider* c = AddSphere(pickup, 0.3f);
    AddBody(pickup, true);
    TriggerLog* own = pickup->AddComponent<TriggerLog>();
    Frames(3);
    ASSERT_EQ(log->Count("enter:Pickup"), 1);
    ASSERT_TRUE(Physics::Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, 1 << 8));

    switch (rc.how) {
        case Removal::DisableCollider:
            c->SetEnabled(false);
            break;
        case Removal::DeactivateNode:
            pickup->SetActive(false);
            break;
        case Removal::DeactivateParent:
            holder->SetActive(false);
            break;
        case Removal::DestroyNode:
            Destroy(pickup);
            break;
    }
    EXPECT_EQ(log->Count("exit:Pickup"), 0) << "exits go out with the next physics step, not at once";
    EXPECT_FALSE(Physics::Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, 1 << 8));
    std::vector<Collider*> found;
    Physics::OverlapSphere(glm::vec3(0.f), 1.f, 1 << 8, found);
    EXPECT_TRUE(found.empty());
    Frames(3);
    EXPECT_EQ(log->Count("exit:Pickup"), rc.volumeHearsExit ? 1 : 0);
    if (rc.how != Removal::DestroyNode) {
        EXPECT_EQ(own->Count("exit:Volume"), rc.removedSideHearsExit ? 1 : 0);
    }
    EXPECT_EQ(PhysicsWorld::Instance().TriggerPairCount(), 0u);

    if (rc.how == Removal::DestroyNode) return;
    // Back on inside the volume: a fresh enter.
    c->SetEnabled(true);
    pickup->SetActive(true);
    holder->SetActive(true);
    Frames(3);
    EXPECT_EQ(log->Count("enter:Pickup"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RemovalInsideVolume,
    ::testing::Values(
        RemovalCase{"DisablingTheColliderSendsExitToBothSides", Removal::DisableCollider, true, true},
        RemovalCase{"DeactivatingItsNodeSendsExitToTheVolume", Removal::DeactivateNode, true, false},
        RemovalCase{"DeactivatingAnAncestorSendsExitToTheVolume", Removal::DeactivateParent, true, false},
        RemovalCase{"DestroyingItEndsThePairSilently", Removal::DestroyNode, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DeactivatingTheOtherSideInsideAnEnterCallbackIsSafe) {
    // A volume that swallows what enters it (a pickup taken on contact) deactivates the other
    // node inside its own enter callback; the pair must end with exactly one exit.
    struct Swallow : public TriggerLog {
        void OnTriggerEnter(Collider* other) override {
            TriggerLog::OnTriggerEnter(other);
            other->GetNode()->SetActive(false);
        }
    };
    Node* volume = Node::Create("Volume");
    auto* box = volume->AddComponent<BoxCollider>();
    box->size = glm::vec3(2.f);
    box->isTrigger = true;
    auto* log = volume->AddComponent<Swallow>();
    Node* pickup = Make("Pickup", {-2.f, 0.f, 0.f});
    AddSphere(pickup, 0.3f);
    AddBody(pickup, true);
    pickup->AddComponent<Slider>()->step = {0.05f, 0.f, 0.f};
    Seconds(1.f);
    EXPECT_FALSE(pickup->ActiveSelf());
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Pickup", "exit:Pickup"}));
}

// A listener disabled when a visitor enters hears that enter when it is enabled again during
// the visit (then stays and the exit); one enabled only after the visit hears nothing of it.
struct LateListenerCase {
    const char* name;
    float enableAfter;  // seconds into the walk; the walker is inside from about 0.75 s to 1.75 s
    std::vector<std::string> heard;
};
class LateListener : public PhysicsTest, public ::testing::WithParamInterface<LateListenerCase> {};

TEST_P(LateListener, HearsEnterBeforeAnyStay) {
    Node* volume;
    TriggerLog* log = Volume(volume);
    log->SetEnabled(false);
    Node* walker = Make("Walker", {-3.f, 0.f, 0.f});
    AddSphere(walker, 0.25f);
    AddBody(walker, false, false);
    walker->AddComponent<Walker>()->velocity = {3.f, 0.f, 0.f};

    Seconds(GetParam().enableAfter);
    log->SetEnabled(true);
    Seconds(3.f - GetParam().enableAfter);
    std::vector<std::string> heard = log->events;
    heard.erase(std::unique(heard.begin(), heard.end()), heard.end());  // one "stay" per run of stays
    EXPECT_EQ(heard, GetParam().heard) << ::testing::PrintToString(log->events);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LateListener,
    ::testing::Values(
        LateListenerCase{"EnabledBeforeTheVisit", 0.2f, {"enter:Walker", "stay:Walker", "exit:Walker"}},
        LateListenerCase{"EnabledDuringTheVisit", 1.2f, {"enter:Walker", "stay:Walker", "exit:Walker"}},
        LateListenerCase{"EnabledAfterTheVisit", 2.4f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither side moves; only a size changes. Two balls set diagonally: their boxes overlap, so the
// pair stays a candidate throughout, while the balls themselves touch only when one is grown.
enum class Resized { Trigger, StaticSolid, BodyChild };
struct ResizeCase {
    const char* name;
    Resized which;
};
class ResizedInPlace : public PhysicsTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizedInPlace, TouchesStartAndEndWithTheNewSize) {
    Node* volume = Make("Volume", {0.f, 0.f, 0.f});
    SphereCollider* ball = AddSphere(volume, 1.f, true);
    TriggerLog* log = volume->AddComponent<TriggerLog>();
    // 1.7 m from the trigger's centre: 0.2 m between the balls.
    Node* crate = Make("Crate", {1.2f, 0.f, 1.2f});
    SphereCollider* other = AddSphere(crate, 0.5f);
    if (GetParam().which == Resized::BodyChild) {
        AddBody(crate, true);
        // An offset child puts the body's ball in a compound shape.
        other->SetEnabled(false);
        crate->SetPosition({1.f, 0.f, 1.2f});
        Node* part = Node::Create("Part", crate);
        part->SetLocalPosition({0.2f, 0.f, 0.f});
        other = AddSphere(part, 0.5f);
    }
    SphereCollider* grown = GetParam().which == Resized::Trigger ? ball : other;
    const std::string name = other->GetNode()->Name();
    Seconds(0.2f);
    EXPECT_TRUE(log->events.empty()) << ::testing::PrintToString(log->events);
    grown->radius += 0.4f;
    Seconds(0.2f);
    EXPECT_EQ(log->Count("enter:" + name), 1) << ::testing::PrintToString(log->events);
    grown->radius -= 0.4f;
    Seconds(0.2f);
    EXPECT_TRUE(log->OneVisitBy(name)) << ::testing::PrintToString(log->events);
}

INSTANTIATE_TEST_SUITE_P(Physics, ResizedInPlace,
                         ::testing::Values(ResizeCase{"TheTrigger", Resized::Trigger},
                                           ResizeCase{"AStaticSolidBesideIt", Resized::StaticSolid},
                                           ResizeCase{"ACompoundChildOfABodyBesideIt", Resized::BodyChild}),
                         [](const auto& info) { return std::string(info.param.name); });
