#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace holdout {

namespace {
struct State {
    std::vector<AnimationPlayer*> players;  // null holes while running
    int live = 0;
    bool running = false;
    // Shared with the registered callback: it expires when the engine drops its systems, so a
    // new engine (even one at the same address) gets the phase registered afresh.
    std::weak_ptr<int> registration;
    Engine* engine = nullptr;
};
State& S() {
    static State s;
    return s;
}

void Run() {
    State& s = S();
    s.running = true;
    const float dt = Time::DeltaTime();
    // Players that join during the pass (a node activated by an event) are evaluated in it too.
    for (size_t i = 0; i < s.players.size(); ++i)
        if (AnimationPlayer* p = s.players[i]) p->Evaluate(dt);
    s.running = false;
    std::erase(s.players, nullptr);
}

void EnsureRegistered(State& s) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || (s.engine == engine && !s.registration.expired())) return;
    auto token = std::make_shared<int>(0);
    s.registration = token;
    s.engine = engine;
    engine->AddSystem(Phase::Animation, 0, [token] { Run(); });
}
}  // namespace

void AnimationSystem::Add(AnimationPlayer* player) {
    State& s = S();
    EnsureRegistered(s);
    if (std::find(s.players.begin(), s.players.end(), player) != s.players.end()) return;
    s.players.push_back(player);
    ++s.live;
}

void AnimationSystem::Remove(AnimationPlayer* player) {
    State& s = S();
    auto it = std::find(s.players.begin(), s.players.end(), player);
    if (it == s.players.end()) return;
    --s.live;
    if (s.running)
        *it = nullptr;
    else
        s.players.erase(it);
}

int AnimationSystem::LiveCount() {
    return S().live;
}

}  // namespace holdout
