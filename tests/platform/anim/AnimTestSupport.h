// A small rig (Rig / Arm, Rig / Leg) on a real engine, and helpers that build clips and
// controllers in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout::testing {

// Gives animation tests a three-node rig on a running engine, with short builders for clips,
// events, states and controllers. A test hands its clips to Keep, fills the fixture's one
// controller through Controller, attaches an Animator with MakeAnimator, then moves time on with
// Step. The fixture's members own the assets, while states and the animator hold plain pointers to
// them.
constexpr float kFrame = 1.f / 60.f;

struct CurveSpec {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

inline std::unique_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop,
                                               std::vector<CurveSpec> curves) {
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName(name);
    clip->SetLength(length);
    clip->SetLoop(loop);
    // A rejected curve records a test failure but does not stop the build, so the clip is still
    // returned.
    for (auto& c : curves) EXPECT_TRUE(clip->AddCurve(c.path, c.property, std::move(c.curve))) << c.property;
    return clip;
}

inline AnimationEvent Event(float time, std::string functionName) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    return e;
}

inline AnimatorState MakeState(const std::string& name, AnimationClip* clip,
                               std::string speedParameter = {}) {
    AnimatorState s;
    s.name = name;
    s.clip = clip;
    s.speedParameter = std::move(speedParameter);
    return s;
}

class RigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMinimumLevel(LogLevel::Error);
        rig = Node::Create("Rig");
        arm = Node::Create("Arm", rig);
        leg = Node::Create("Leg", rig);
    }
    void TearDown() override { Log::SetMinimumLevel(LogLevel::Info); }

    /// One layer per entry of `layers`; float parameters by name with default 1.
    AnimatorController& Controller(std::vector<std::vector<AnimatorState>> layers,
                                   std::vector<std::string> floats = {}) {
        // Layers and parameters are appended to the fixture's controller, so a second call in one
        // test would add to the first.
        for (size_t i = 0; i < layers.size(); ++i) {
            AnimatorLayer l;
            l.name = "Layer" + std::to_string(i);
            // Layer 0 starts in full effect and higher ones at weight 0, so a test must raise a
            // higher layer's weight before its clips show.
            l.defaultWeight = i == 0 ? 1.f : 0.f;
            l.states = std::move(layers[i]);
            controller.layers.push_back(std::move(l));
        }
        for (auto& f : floats)
            controller.parameters.push_back(AnimatorParameter{f, AnimatorParameterType::Float, 1.f});
        return controller;
    }
    Animator* MakeAnimator() {
        auto* a = rig->AddComponent<Animator>();
        a->SetController(&controller);
        return a;
    }
    void Step(int frames = 1) {
        // A newly started clip spends its first frame showing its start, so Step(31) leaves it at
        // 30/60 = 0.5 s.
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    AnimationClip* Keep(std::unique_ptr<AnimationClip> clip) {
        clips.push_back(std::move(clip));
        // The vector may move its unique_ptrs as it grows, but the clips themselves stay put, so
        // pointers returned earlier remain valid.
        return clips.back().get();
    }

    // Assets outlive the engine, as the asset database does in the game.
    AnimatorController controller;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    Engine engine;
    Node* rig = nullptr;
    Node* arm = nullptr;
    Node* leg = nullptr;
};

}  // namespace holdout::testing
