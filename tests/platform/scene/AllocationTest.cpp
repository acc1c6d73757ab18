// A steady frame allocates nothing, also while trees are deactivated and activated again (what
// every pool take and return does). Counts the heap allocations of this program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/scene/Action.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

// The replaced global operators pair malloc with free themselves; g++ cannot see that and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static size_t gAllocations = 0;
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace holdout;

namespace {

Action<int> gTicks;

// What a pooled object's components do: update, listen while enabled, run a routine.
class Pooled : public Component {
public:
    int heard = 0;
    int updates = 0;
    void OnEnable() override { ListenWhileEnabled(gTicks, Delegate<void(int)>::Bind(this, &Pooled::OnTick)); }
    void Update() override { ++updates; }
    void OnTick(int) { ++heard; }
};
class Early : public Pooled {
public:
    static constexpr int kExecutionRank = -100;
};

}  // namespace

TEST(Allocations, ASteadyFrameWithTreesDeactivatedAndActivatedAgainAllocatesNothing) {
    Engine engine;
    // Five nodes: a root and four children, two ranks of components among them.
    Node* root = engine.Scenes().ActiveScene().CreateNode("pooled");
    root->AddComponent<Pooled>();
    for (int i = 0; i < 4; ++i) {
        Node* child = Node::Create("part", root);
        child->AddComponent<Pooled>();
        if (i % 2 == 0) child->AddComponent<Early>();
    }
    auto cycle = [&] {
        root->SetActive(false);
        root->SetActive(true);
        gTicks.Invoke(1);
        engine.Frame(1.f / 60.f);
    };
    for (int i = 0; i < 3; ++i) cycle();  // buffers reach their sizes
    const size_t before = gAllocations;
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(gAllocations - before, 0u);
    EXPECT_EQ(root->GetComponent<Pooled>()->heard, 23);
}
