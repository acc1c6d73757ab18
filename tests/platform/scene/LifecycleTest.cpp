// The order of component steps across nodes, ranks, activation changes and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {

// Probes write each lifecycle step they hear as "<node name>.<step>" into the vector this points
// at, and the tests compare the result with the exact order they expect. The fixture aims it at
// its own log for the length of one test. A test then drives the engine by hand with Step, empties
// the log with Take, and so checks just what its last action caused.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Each step writes its line before it runs its hook, so whatever the hook sets off appears later
// in the log than the step itself. An empty hook is skipped. The hooks get the probe passed in, so
// a lambda without captures can still destroy it or move its node.
class Probe : public Component {
public:
    void OnCreate() override { Note(Tag() + ".create"); }
    void OnEnable() override { Note(Tag() + ".enable"); }
    void OnStart() override { Note(Tag() + ".start"); }
    void Update() override {
        Note(Tag() + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        Note(Tag() + ".disable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note(Tag() + ".destroy");
        if (onDestroy) onDestroy(*this);
    }
    std::string Tag() const { return GetNode()->Name(); }
    std::function<void(Probe&)> onUpdate, onDisable, onDestroy;
};

class EarlyProbe : public Probe {
public:
    // Lower ranks go first: the tests expect an EarlyProbe ahead of a plain Probe even when it was
    // created later.
    static constexpr int kExecutionRank = -3000;
};

// Notes the pause and quit broadcasts; the first to hear one may grow the scene.
class BroadcastProbe : public Probe {
public:
    // Number of nodes the next broadcast creates. Spawn counts it down to zero, so a later
    // broadcast creates nothing until a test sets it again.
    int spawn = 0;
    void OnApplicationPause(bool) override {
        Note(Tag() + ".pause");
        Spawn();
    }
    void OnApplicationQuit() override {
        Note(Tag() + ".quit");
        Spawn();
    }
    void Spawn() {
        for (; spawn > 0; --spawn) GetNode()->GetScene()->CreateNode("spawned")->AddComponent<Probe>();
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    // Members are destroyed in reverse order, so log goes before engine. With the pointer null, a
    // step that runs while the engine is torn down is dropped by Note and does not reach a dead
    // vector.
    void TearDown() override { gLog = nullptr; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60.f);
    }
    // Hands out the lines and empties the log, so two calls in a row never return the same line
    // twice.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    Engine engine;
    std::vector<std::string> log;
    Scene& scene() { return engine.Scenes().ActiveScene(); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, CreationAndEnableRunAtOnceAndStartBeforeTheFirstUpdate) {
    Node* a = scene().CreateNode("a");
    a->AddComponent<Probe>();
    EXPECT_EQ(Take(), (Lines{"a.create", "a.enable"}));
    Step();
    // Start waits for the frame and comes just before the first update; the second frame shows
    // that it is not repeated.
    EXPECT_EQ(Take(), (Lines{"a.start", "a.update"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a.update"}));
}

TEST_F(LifecycleTest, EarlyRankRunsFirstInOneActivationBatch) {
    // An inactive parent collects its subtree, so activation is one batch sorted by rank.
    Node* root = scene().CreateNode("root");
    root->SetActive(false);
    Node* x = Node::Create("x", root);
    Node* y = Node::Create("y", root);
    x->AddComponent<Probe>();
    y->AddComponent<EarlyProbe>();
    EXPECT_TRUE(Take().empty());
    root->SetActive(true);
    // Create and enable run as a pair for one component before the next gets its turn, and y goes
    // first although x was made first.
    EXPECT_EQ(Take(), (Lines{"y.create", "y.enable", "x.create", "x.enable"}));
    Step();
    // Within a frame both starts come before either update, and each of the two passes is in rank
    // order.
    EXPECT_EQ(Take(), (Lines{"y.start", "x.start", "y.update", "x.update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Node* a = scene().CreateNode("a");
    auto* p = a->AddComponent<Probe>();
    Step();
    Take();
    p->onUpdate = [this](Probe& self) {
        self.onUpdate = nullptr;
        scene().CreateNode("b")->AddComponent<Probe>();
    };
    Step();
    // b is created and enabled inside a's update but gets no update in that frame, as its start
    // has not run yet.
    EXPECT_EQ(Take(), (Lines{"a.update", "b.create", "b.enable"}));
    Step();
    // b.start comes even before a.update, because the starts are done before the updates begin.
    EXPECT_EQ(Take(), (Lines{"b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredButTheObjectIsAbsentAtOnce) {
    Node* a = scene().CreateNode("a");
    auto* p = a->AddComponent<Probe>();
    Ref<Probe> ref(p);
    Step();
    Take();
    // The component destroys itself while its own update is running; its disable and destroy steps
    // follow in the same frame, after that update has returned.
    p->onUpdate = [](Probe& self) { Destroy(&self); };
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Take(), (Lines{"a.update", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, DestroyedNodeSkipsTheRestOfTheFrameAndIsFreedAtItsEnd) {
    Node* a = scene().CreateNode("a");
    Node* b = scene().CreateNode("b");
    auto* pa = a->AddComponent<Probe>();
    b->AddComponent<Probe>();
    Step();
    Take();
    Ref<Node> rb(b);
    // a was created first and updates first, so b is destroyed before its turn and must not log an
    // update.
    pa->onUpdate = [b](Probe&) { Destroy(b); };
    Step();
    EXPECT_FALSE(rb);
    EXPECT_EQ(Take(), (Lines{"a.update", "b.disable", "b.destroy"}));
    EXPECT_EQ(scene().Roots().size(), 1u);
}

TEST_F(LifecycleTest, AChildThatADisableStepMovesOutOfADestroyedSubtreeIsFreedAllTheSame) {
    Node* parent = scene().CreateNode("p");
    parent->AddComponent<Probe>();
    Node* child = Node::Create("c", parent);
    child->AddComponent<Probe>()->onDisable = [](Probe& self) { self.GetNode()->SetParent(nullptr); };
    Step();
    Take();
    // The id is copied while the child lives, since the node pointer may not be used after the
    // flush. Memory() returning null is then the sign that the child is gone.
    const ObjectId childId = child->Id();
    Destroy(parent);
    // Runs the pending destroys without a frame, so no update lines mix into the log.
    engine.FlushDestroys();
    // The whole subtree is disabled before anything in it gets its destroy step. c turns itself
    // into a root during the first pass and still must get the second.
    EXPECT_EQ(Take(), (Lines{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_EQ(childId.Memory(), nullptr) << "left behind as a destroyed root";
    EXPECT_TRUE(scene().Roots().empty());
}

// The guest is not under the parent when Destroy is called; a hook moves it there while the flush
// is already working. Doing this once from the disable step and once from the destroy step covers
// both passes. Only the number of steps is checked, one of each for the guest and for its child,
// not their order.
TEST_F(LifecycleTest, ALiveNodeAStepPutsUnderADestroyedSubtreeGetsItsOwnStepsAndIsFreed) {
    for (const bool inDestroyStep : {false, true}) {
        SCOPED_TRACE(inDestroyStep ? "moved in by a destroy step" : "moved in by a disable step");
        Node* parent = scene().CreateNode("p");
        auto* host = parent->AddComponent<Probe>();
        Node* guest = scene().CreateNode("g");
        guest->AddComponent<Probe>();
        Node::Create("gc", guest)->AddComponent<Probe>();
        Step();
        Take();
        const ObjectId guestId = guest->Id();
        auto moveIn = [guest](Probe& self) { guest->SetParent(self.GetNode()); };
        (inDestroyStep ? host->onDestroy : host->onDisable) = moveIn;
        Destroy(parent);
        engine.FlushDestroys();
        const Lines log = Take();
        for (const char* step : {"g.disable", "g.destroy", "gc.disable", "gc.destroy"})
            EXPECT_EQ(std::count(log.begin(), log.end(), step), 1) << step;
        EXPECT_EQ(guestId.Memory(), nullptr);
        EXPECT_TRUE(scene().Roots().empty());
    }
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenOnceAndReactivationEnablesThem) {
    Node* root = scene().CreateNode("root");
    Node* child = Node::Create("child", root);
    Node* grandchild = Node::Create("grandchild", child);
    child->AddComponent<Probe>();
    grandchild->AddComponent<Probe>();
    Step();
    Take();
    root->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"child.disable", "grandchild.disable"}));
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Neither call changes what is active in the hierarchy, as the child is already off through
    // its root, so no second disable may appear.
    root->SetActive(false);
    child->SetActive(false);
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_TRUE(Take().empty());
    // This restores only the child's own flag. Nothing is enabled until the root comes back, and
    // then each probe is enabled once.
    child->SetActive(true);
    root->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"child.enable", "grandchild.enable"}));
}

TEST_F(LifecycleTest, ComponentOnAnInactiveNodeIsCreatedAtItsFirstActivation) {
    Node* a = scene().CreateNode("a");
    a->SetActive(false);
    a->AddComponent<Probe>();
    Step();
    // A whole frame passes while the node is inactive, and not even the create step may run.
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.create", "a.enable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a.start", "a.update"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndKeepsItsCreation) {
    Node* a = scene().CreateNode("a");
    auto* p = a->AddComponent<Probe>();
    Step();
    Take();
    p->SetEnabled(false);
    Step();
    p->SetEnabled(true);
    // The frame between the two calls leaves no update line, and enabling again repeats neither
    // create nor start.
    EXPECT_EQ(Take(), (Lines{"a.disable", "a.enable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a.update"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    Node* off = scene().CreateNode("off");
    off->SetActive(false);
    Node* a = scene().CreateNode("a");
    a->AddComponent<Probe>();
    Take();
    a->SetParent(off);
    EXPECT_EQ(Take(), (Lines{"a.disable"}));
    a->SetParent(nullptr);
    // Leaving the inactive parent enables the component at once, without a second create.
    EXPECT_EQ(Take(), (Lines{"a.enable"}));
}

TEST(Transform, WorldAndLocalPosesComposeThroughTheHierarchy) {
    Engine engine;
    Node* parent = Node::Create("p");
    parent->SetPosition({1, 2, 3});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* child = Node::Create("c", parent);
    // Traced through the parent: (0, 0, 1) scaled by 2 is (0, 0, 2), turned by yaw 90 it is (2, 0,
    // 0), and moved by (1, 2, 3) it ends at (3, 2, 3).
    child->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) to +x; scale 2 doubles the offset.
    EXPECT_NEAR(child->Position().x, 3.f, 1e-5f);
    EXPECT_NEAR(child->Position().z, 3.f, 1e-5f);
    EXPECT_NEAR(child->Forward().x, 1.f, 1e-5f);
    // Keeping the world pose moves the parent's scale into the child, so its local scale becomes 2
    // and its position stays.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->Position().x, 3.f, 1e-5f);
    EXPECT_NEAR(child->LocalScale().x, 2.f, 1e-5f);
    Node* other = Node::Create("o", parent);
    // Here the local pose is kept instead: a local zero that stood at x = 1 under the parent now
    // means the world origin.
    other->SetParent(nullptr, false);
    EXPECT_NEAR(other->Position().x, 0.f, 1e-5f);
    glm::vec3 w = parent->TransformPoint({0, 0, 1});
    glm::vec3 back = parent->InverseTransformPoint(w);
    EXPECT_NEAR(back.z, 1.f, 1e-5f);
}

// A new rank created inside Update inserts a bucket ahead of the one being walked; the walk
// must neither repeat nor skip anyone.
TEST_F(LifecycleTest, AComponentOfANewEarlierRankCreatedDuringUpdateMakesNoOneUpdateTwice) {
    auto* a = scene().CreateNode("a")->AddComponent<Probe>();
    scene().CreateNode("b")->AddComponent<Probe>();
    Step();
    Take();
    a->onUpdate = [this](Probe& self) {
        self.onUpdate = nullptr;
        scene().CreateNode("early")->AddComponent<EarlyProbe>();
    };
    Step();
    // The new bucket lands before the one holding a and b. A walk by plain index would then meet a
    // again, while b must still get its one update.
    EXPECT_EQ(Take(), (Lines{"a.update", "early.create", "early.enable", "b.update"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"early.start", "early.update", "a.update", "b.update"}));
}

// The added system's callable must not move while the one adding it still runs (ASan sees it).
TEST_F(LifecycleTest, ASystemAddedOrRemovedFromInsideASystemOfTheSamePhaseRunsFromTheNextPass) {
    std::vector<std::string> order;
    int added = 0;
    Engine::SystemId self = 0;
    // The id is known only after AddSystem returns, so the callable reads self by reference when
    // it runs.
    self = engine.AddSystem(Phase::Render, 0, [&, tag = std::string("adder")] {
        if (added == 0)
            for (; added < 16; ++added)
                engine.AddSystem(Phase::Render, 1, [&order] { order.push_back("new"); });
        order.push_back(tag);  // reads its own capture after the additions
        engine.RemoveSystem(self);
    });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"adder"}));
    order.clear();
    Step();
    // All sixteen additions run in the next pass, and the adder, which removed itself, no longer
    // does.
    EXPECT_EQ(order, std::vector<std::string>(16, "new"));
}

// A handler that creates nodes grows the root list under the broadcast's walk.
TEST_F(LifecycleTest, PauseAndQuitReachEveryComponentOnceWhileAHandlerCreatesNodes) {
    auto* first = scene().CreateNode("a")->AddComponent<BroadcastProbe>();
    scene().CreateNode("b")->AddComponent<BroadcastProbe>();
    Step();
    Take();
    first->spawn = 32;
    engine.SendApplicationPause(true);
    Lines log = Take();
    // Lines are counted, not compared in order, because the 32 spawned probes write their own
    // create and enable lines into the same log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.pause"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.pause"), 1);
    first->spawn = 32;
    engine.SendApplicationQuit();
    log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.quit"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.quit"), 1);
}
