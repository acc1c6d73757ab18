// The trigger relay over the real physics world: a volume reports enter, stay and exit with the
// other collider, whether that collider falls as a body, is swept by a kinematic body or is
// carried by its transform.
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/SimpleTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace holdout::testing {
namespace {

// Moves a small ball through a trigger volume and checks what the relay on that volume reports.
// The set-up subscribes a recorder to the three events, and each call appends to two lists in
// step: the event's name and the collider it was given. Ball builds a mover that then advances by
// itself, so a test only creates one, steps the world and reads the lists afterwards.
enum class Mover { FallingBody, KinematicBody, Transform };

struct PassCase {
    const char* name;
    Mover mover;
    Vec3 start;
};

class SimpleTriggerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Write("scenes/World.json", R"({"nodes": []})");
        Open();
        Load("World");
        Node* volumeNode = scene().CreateNode("Volume");
        // The collider goes on before the relay because the relay looks it up when it is enabled;
        // the other way round, MyCollider would stay empty until the next enable.
        volume = volumeNode->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        // The box reaches 1 from its centre on each axis, so a ball of radius 0.25 overlaps it
        // while its centre is between -1.25 and 1.25 on the axis it moves along.
        volume->size = Vec3(2.f);
        trigger = volumeNode->AddComponent<SimpleTrigger>();
        auto note = [this](const char* what) {
            return [this, what](Collider* other) {
                heard.push_back(what);
                others.push_back(other);
            };
        };
        trigger->onTriggerEnterEvent.Add(note("enter"));
        trigger->onTriggerStayEvent.Add(note("stay"));
        trigger->onTriggerExitEvent.Add(note("exit"));
    }
    /// A small ball that passes through the volume the way `mover` moves things.
    SphereCollider* Ball(Mover mover, Vec3 start) {
        Node* n = scene().CreateNode("Ball");
        // The node stays inactive until its collider, body and hook are set up, so none of them
        // starts with default values.
        n->SetActive(false);
        n->SetPosition(start);
        auto* ball = n->AddComponent<SphereCollider>();
        ball->radius = 0.25f;
        if (mover != Mover::Transform) {
            auto* body = n->AddComponent<Rigidbody>();
            body->isKinematic = mover == Mover::KinematicBody;
            body->useGravity = mover == Mover::FallingBody;
            if (mover == Mover::KinematicBody)
                n->AddComponent<Hook>()->onUpdate = [body] {
                    body->MovePosition(body->Position() + Vec3(0.05f, 0, 0));
                };
        } else {
            n->AddComponent<Hook>()->onUpdate = [n] { n->Translate(Vec3(0.05f, 0, 0)); };
        }
        n->SetActive(true);
        return ball;
    }
    BoxCollider* volume = nullptr;
    SimpleTrigger* trigger = nullptr;
    std::vector<std::string> heard;
    std::vector<Collider*> others;
};

TEST_F(SimpleTriggerTest, APassThroughTheVolumeIsOneEnterThenStaysThenOneExitWithTheOtherCollider) {
    const PassCase cases[] = {
        {"falling body", Mover::FallingBody, Vec3(0, 4, 0)},
        {"kinematic body", Mover::KinematicBody, Vec3(-3, 0, 0)},
        {"collider moved by its transform", Mover::Transform, Vec3(-3, 0, 0)},
    };
    for (const PassCase& c : cases) {
        heard.clear();
        others.clear();
        SphereCollider* ball = Ball(c.mover, c.start);
        // From x = -3 at 0.05 a frame the ball touches the box after about 35 frames and leaves it
        // after about 85, so 180 steps cover the whole pass.
        Step(180);
        // Three entries are the least that hold an enter, a stay and an exit; stopping here also
        // keeps front and back off an empty list.
        ASSERT_GE(heard.size(), 3u) << c.name;
        EXPECT_EQ(heard.front(), "enter") << c.name;
        EXPECT_EQ(heard.back(), "exit") << c.name;
        for (size_t i = 1; i + 1 < heard.size(); ++i) EXPECT_EQ(heard[i], "stay") << c.name << " " << i;
        for (Collider* other : others) EXPECT_EQ(other, ball) << c.name;
        Destroy(ball->GetNode());
        Step();
    }
}

TEST_F(SimpleTriggerTest, ADisabledRelayRaisesNothingAndLooksItsColliderUpWhenEnabledAgain) {
    EXPECT_EQ(trigger->MyCollider.Get(), volume);
    trigger->SetEnabled(false);
    Ball(Mover::FallingBody, Vec3(0, 4, 0));
    Step(180);
    EXPECT_TRUE(heard.empty());

    // A relay enabled before its node had a collider finds it on its next enable.
    Node* late = scene().CreateNode("Late");
    auto* relay = late->AddComponent<SimpleTrigger>();
    EXPECT_FALSE(relay->MyCollider);
    auto* box = late->AddComponent<BoxCollider>();
    // The relay is already enabled, so it is switched off first to make the next call a real
    // enable, which repeats the lookup.
    relay->SetEnabled(false);
    relay->SetEnabled(true);
    EXPECT_EQ(relay->MyCollider.Get(), box);
}

}  // namespace
}  // namespace holdout::testing
