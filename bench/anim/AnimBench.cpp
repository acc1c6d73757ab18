// What animating a crowd of rigs costs a frame: the shipped zombie controller and clips on bare
// rigs (the nodes its clips drive and nothing else), a third walking, a third striking, a third
// standing idle, a third of them reaching out with the arms layer too. Arg: the number of rigs.
// The frame runs the animation phase alone, so its time is the animators' own.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {

// Every node any clip of the controller drives, made along its path under `root`.
void BuildRig(Node* root, const AnimatorController& controller) {
    std::set<std::string> paths;
    for (const auto& layer : controller.layers)
        for (const auto& state : layer.states)
            if (state.clip)
                for (const auto& curve : state.clip->Curves()) paths.insert(curve.path);
    for (const std::string& path : paths) {
        Node* at = root;
        size_t from = 0;
        while (from <= path.size() && !path.empty()) {
            size_t slash = path.find('/', from);
            std::string name =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            Node* next = at->Find(name);
            at = next ? next : Node::Create(name, at);
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
    }
}

void BM_AnimateRigs(benchmark::State& state) {
    Log::SetEcho(false);
    Log::SetMinimumLevel(LogLevel::Error);
    RegisterAnimationTypes();
    AssetDatabase db(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
    auto* controller = db.Get<AnimatorController>("anim/controllers/Zombie");
    if (!controller) {
        state.SkipWithError("the zombie's animator controller did not load");
        return;
    }
    Engine engine;
    const int rigs = static_cast<int>(state.range(0));
    const char* states[] = {"Movement", "Zombie Attack", "Zombie Idle"};
    std::vector<Animator*> animators;
    for (int i = 0; i < rigs; ++i) {
        Node* body = Node::Create("Body");
        BuildRig(body, *controller);
        auto* animator = body->AddComponent<Animator>();
        animator->SetController(controller);
        animator->Play(states[i % 3], 0, static_cast<float>(i) / static_cast<float>(rigs));
        if (i % 3 == 1) animator->SetLayerWeight(animator->GetLayerIndex("Arms"), 1.f);
        animators.push_back(animator);
    }
    constexpr float kFrame = 1.f / 60.f;
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["rigs"] = rigs;
}
BENCHMARK(BM_AnimateRigs)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout
BENCHMARK_MAIN();
