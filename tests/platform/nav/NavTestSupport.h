// A headless engine stepped at 60 frames a second, with helpers that lay out boxes, surfaces and
// agents, and the small components the navigation tests drive agents with.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout::testing {

/// Steps its agent by hand every physics step the way a zombie does: destination, a move toward
/// the steering target at most `speed` x step, then the node's position written back.
class ManualStepper : public Component {
public:
    Vec3 target{0.f};
    float speed = 3.f;
    int steps = 0;
    /// Set when a crowd step moved the node behind the stepper's back.
    bool nodeMovedByAgent = false;
    Vec3 written{0.f};

    void PhysicsUpdate() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (steps > 0 && math::Distance(GetNode()->Position(), written) > 1e-5f) nodeMovedByAgent = true;
        agent->updatePosition = false;
        agent->updateRotation = false;
        if (!agent->IsOnNavMesh()) return;
        agent->SetDestination(target);
        const Vec3 motion = math::MoveTowards(Vec3(0.f), agent->SteeringTarget() - GetNode()->Position(),
                                              speed * Time::FixedDeltaTime());
        GetNode()->Translate(motion);
        agent->SetNextPosition(GetNode()->Position());
        written = GetNode()->Position();
        ++steps;
    }
};

class NavTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetMinimumLevel(LogLevel::Error); }
    void TearDown() override { Log::SetMinimumLevel(LogLevel::Info); }

    Engine engine;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }
    /// Steps frames until `done` holds or `seconds` of game time pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60.f); ++i) {
            if (done()) return true;
            engine.Frame(1.f / 60.f);
        }
        return done();
    }
    /// Steps frames, paced at about real time, until a worker-thread build has been handed over.
    void WaitFor(const AsyncOperation& op) {
        for (int i = 0; i < 10000 && !op.isDone; ++i) {
            engine.Frame(1.f / 60.f);
            if (!op.isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(op.isDone) << "the build never finished";
    }

    /// A box collider of full size `size` centred at `center`.
    Node* Box(const std::string& name, const Vec3& center, const Vec3& size, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->SetPosition(center);
        n->AddComponent<BoxCollider>()->size = size;
        return n;
    }
    /// A flat ground of the given size whose top is at y = 0, carrying a surface that builds
    /// only when asked.
    NavMeshSurface* Ground(const Vec3& center = Vec3(0.f), float width = 20.f, float depth = 20.f) {
        Node* g = Box("Ground", center + Vec3(0.f, -0.5f, 0.f), Vec3(width, 1.f, depth));
        auto* s = g->AddComponent<NavMeshSurface>();
        s->buildOnStart = false;
        return s;
    }
    NavMeshAgent* Agent(const Vec3& position, float stoppingDistance = 0.f) {
        Node* n = Node::Create("Agent");
        n->SetPosition(position);
        auto* a = n->AddComponent<NavMeshAgent>();
        a->stoppingDistance = stoppingDistance;
        return a;
    }
    static bool Sample(const Vec3& p, float distance, int mask, NavMeshHit* out = nullptr) {
        NavMeshHit hit;
        const bool found = NavMesh::SamplePosition(p, hit, distance, mask);
        if (out) *out = hit;
        return found;
    }
    static bool InsideXZ(const Vec3& p, const Vec3& center, const Vec3& size) {
        return std::abs(p.x - center.x) < size.x * 0.5f && std::abs(p.z - center.z) < size.z * 0.5f;
    }
};

}  // namespace holdout::testing
