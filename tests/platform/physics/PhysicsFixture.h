// A headless engine with a physics world, stepped frame by frame at 60 frames a second, and the
// small components the physics tests drive bodies and record trigger contacts with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout::testing {

/// Records trigger callbacks as "enter:Other", "stay:Other", "exit:Other".
class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider* other) override { events.push_back("enter:" + other->GetNode()->Name()); }
    void OnTriggerStay(Collider* other) override { events.push_back("stay:" + other->GetNode()->Name()); }
    void OnTriggerExit(Collider* other) override { events.push_back("exit:" + other->GetNode()->Name()); }
    int Count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
    /// True when the log is exactly: one enter, at least one stay, one exit (all with `other`).
    bool OneVisitBy(const std::string& other) const {
        if (events.size() < 3 || events.front() != "enter:" + other || events.back() != "exit:" + other)
            return false;
        for (size_t i = 1; i + 1 < events.size(); ++i)
            if (events[i] != "stay:" + other) return false;
        return true;
    }
};

/// Sets its body's velocity every physics step, the way a character controller walks.
class Walker : public Component {
public:
    glm::vec3 velocity{0.f};
    void PhysicsUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

/// Moves its node by `step` every frame, the way agents and tweens move things.
class Slider : public Component {
public:
    glm::vec3 step{0.f};
    void Update() override { GetNode()->Translate(step); }
};

/// Moves its kinematic body by `step` every physics step.
class KinematicDriver : public Component {
public:
    glm::vec3 step{0.f};
    void PhysicsUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->Position() + step);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

    Node* Make(const std::string& name, const glm::vec3& position, int layer = 0) {
        Node* n = Node::Create(name);
        n->SetPosition(position);
        n->SetLayer(layer);
        return n;
    }
    BoxCollider* AddBox(Node* n, const glm::vec3& size, bool trigger = false) {
        auto* c = n->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    SphereCollider* AddSphere(Node* n, float radius, bool trigger = false) {
        auto* c = n->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    Rigidbody* AddBody(Node* n, bool kinematic = false, bool gravity = true) {
        auto* rb = n->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }
    /// A 40 x 40 m slab whose top is at y = 0.
    Node* Ground(int layer = 0) {
        Node* g = Make("Ground", {0.f, -0.5f, 0.f}, layer);
        AddBox(g, {40.f, 1.f, 40.f});
        return g;
    }
};

}  // namespace holdout::testing
