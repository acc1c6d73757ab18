// The order of component steps across nodes, ranks, activation changes and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {

// Logs each lifecycle step of a component as "node.step" and compares the lines with the expected
// order. Probe's overrides write through Note into the vector gLog points at, which the fixture
// sets before each test and clears after it. A test changes nodes or components, runs frames with
// Step and reads the lines with Take; since Take also empties the log, each comparison covers only
// what happened since the previous one. The Transform test stands apart, with its own engine and
// no log.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

class Probe : public Component {
public:
    void OnCreate() override { Note(Tag() + ".create"); }
    void OnEnable() override { Note(Tag() + ".enable"); }
    void OnStart() override { Note(Tag() + ".start"); }
    void Update() override {
        Note(Tag() + ".update");
        // Runs after the update line is noted, so whatever the callback causes is logged behind
        // "a.update".
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note(Tag() + ".disable"); }
    void OnDestroy() override { Note(Tag() + ".destroy"); }
    // Reads the name from the node at every step, so the node must still exist when OnDestroy
    // runs.
    std::string Tag() const { return GetNode()->Name(); }
    std::function<void(Probe&)> onUpdate;
};

class EarlyProbe : public Probe {
public:
    // Lower ranks go first. Nodes made later can therefore still have their components run
    // earlier.
    static constexpr int kExecutionRank = -3000;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    // The log is declared after the engine and so is destroyed before it. With gLog null, a step
    // that runs while the engine is being destroyed writes nothing instead of reaching a dead
    // vector.
    void TearDown() override { gLog = nullptr; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60.f);
    }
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
    // Both steps ran inside AddComponent, because the node was already active; start waits for the
    // next frame.
    EXPECT_EQ(Take(), (Lines{"a.create", "a.enable"}));
    Step();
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
    // The sort is by component, not by step: y gets its create and enable before x gets either,
    // although x was added first. Starts and updates below are separate passes, so there both
    // starts come before the first update.
    EXPECT_EQ(Take(), (Lines{"y.create", "y.enable", "x.create", "x.enable"}));
    Step();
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
    // The new component is created and enabled in the middle of a's update, but it gets neither
    // start nor update in this frame, even though the update pass is still running.
    EXPECT_EQ(Take(), (Lines{"a.update", "b.create", "b.enable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredButTheObjectIsAbsentAtOnce) {
    Node* a = scene().CreateNode("a");
    auto* p = a->AddComponent<Probe>();
    Ref<Probe> ref(p);
    Step();
    Take();
    // The component destroys itself inside its own update. Its disable and destroy lines must come
    // only after that update has returned, and the node stays alive, which is why a can still be
    // asked for its components.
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
    // b is destroyed while its own update for this frame is still due. The expected lines hold no
    // "b.update", only the two ending steps.
    pa->onUpdate = [b](Probe&) { Destroy(b); };
    Step();
    EXPECT_FALSE(rb);
    EXPECT_EQ(Take(), (Lines{"a.update", "b.disable", "b.destroy"}));
    EXPECT_EQ(scene().Roots().size(), 1u);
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
    // ActiveSelf is the node's own flag, which the parent's change leaves alone; ActiveInHierarchy
    // also depends on the ancestors.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Neither call changes whether a node is active in the hierarchy, so no component hears of it:
    // the root is already off, and the child was off through its root.
    root->SetActive(false);
    child->SetActive(false);
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_TRUE(Take().empty());
    // Switching the child's own flag back on has no effect under an inactive root. Both enables
    // come from the root's activation, and no create lines appear, since creation happens once.
    child->SetActive(true);
    root->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"child.enable", "grandchild.enable"}));
}

TEST_F(LifecycleTest, ComponentOnAnInactiveNodeIsCreatedAtItsFirstActivation) {
    Node* a = scene().CreateNode("a");
    a->SetActive(false);
    a->AddComponent<Probe>();
    Step();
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
    // The frame between the two changes left no update line. After re-enabling, the next frame
    // logs an update without a second start.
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
    // The node's own flag never changes here; taking on an inactive ancestor is enough to disable,
    // and leaving it enables again.
    a->SetParent(off);
    EXPECT_EQ(Take(), (Lines{"a.disable"}));
    a->SetParent(nullptr);
    EXPECT_EQ(Take(), (Lines{"a.enable"}));
}

TEST(Transform, WorldAndLocalPosesComposeThroughTheHierarchy) {
    Engine engine;
    Node* parent = Node::Create("p");
    parent->SetPosition({1, 2, 3});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* child = Node::Create("c", parent);
    child->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) to +x; scale 2 doubles the offset.
    EXPECT_NEAR(child->Position().x, 3.f, 1e-5f);
    EXPECT_NEAR(child->Position().z, 3.f, 1e-5f);
    EXPECT_NEAR(child->Forward().x, 1.f, 1e-5f);
    // With true the world pose is kept, so the child stays at x = 3 and its local scale takes over
    // the parent's factor of 2.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->Position().x, 3.f, 1e-5f);
    EXPECT_NEAR(child->LocalScale().x, 2.f, 1e-5f);
    Node* other = Node::Create("o", parent);
    // With false the local values are kept and the world pose changes: local 0 under the parent
    // was world x = 1, and without a parent it becomes 0.
    other->SetParent(nullptr, false);
    EXPECT_NEAR(other->Position().x, 0.f, 1e-5f);
    // The point goes to about (3, 2, 3) through scale, yaw and translation, so getting z = 1 back
    // needs all three undone in reverse order.
    glm::vec3 w = parent->TransformPoint({0, 0, 1});
    glm::vec3 back = parent->InverseTransformPoint(w);
    EXPECT_NEAR(back.z, 1.f, 1e-5f);
}
