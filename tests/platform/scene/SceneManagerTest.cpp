// Loading scenes by name: at once, asynchronously with held activation, from inside a frame, and
// the clean end of the scene that goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

using namespace holdout;

namespace {

// Lines written by the probes and the loader, in order, which the tests compare to see which scene
// was built or ended and when. The fixture gives the engine a source that builds tiny scenes in
// code, and a test then asks for loads from outside a frame, from an update or from an enable
// step. It is a global that outlives each engine, so SetUp clears it before every test.
std::vector<std::string> gLog;

class Probe : public Component {
public:
    void OnCreate() override { gLog.push_back(GetNode()->Name() + ".create"); }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { gLog.push_back(GetNode()->Name() + ".destroy"); }
    std::function<void()> onUpdate;
};

/// Asks for scene "B" from its enable step, as a boot scene's loader does.
class Loader : public Component {
public:
    void OnEnable() override {
        gLog.push_back("chain.enable");
        // The request comes while this component's own scene is still being loaded. The line after
        // it can be written only if the switch is put off.
        Engine::Current().Scenes().LoadScene("B");
        gLog.push_back("chain.enable-done");  // still here: not freed by its own request
    }
};

/// Scenes made in code: scene "A" has node "a", "B" has node "b"; "Broken" fails to prepare;
/// "Chain" holds a Loader.
class CodeSource : public SceneSource {
public:
    int prepares = 0;
    // A null result together with a message in error stands for failure. On success the content
    // does not matter, as Build ignores it, but the pointer must not be null.
    std::shared_ptr<const void> Prepare(const std::string& name, std::string& error) override {
        ++prepares;
        if (name == "Broken") {
            error = "scenes/Broken.json: /nodes/0: broken";
            return nullptr;
        }
        return std::make_shared<int>(0);
    }
    bool Build(const std::string& name, const void*, Scene& into, std::string&) override {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(c));
        Node* n = into.CreateNode(lower);
        n->AddComponent<Probe>();
        // Added after the Probe, so "chain.create" is logged before the loader's enable lines.
        if (name == "Chain") n->AddComponent<Loader>();
        return true;
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        scenes().SetSource(&source);
    }
    SceneManager& scenes() { return engine.Scenes(); }
    std::string Active() { return scenes().ActiveScene().Name(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }
    // Declared before the engine and so destroyed after it: the engine holds a pointer to this
    // source and must not outlive it.
    CodeSource source;
    Engine engine;
};

TEST_F(SceneManagerTest, LoadingEndsTheOldSceneCleanlyBeforeTheNewOneIsCreated) {
    std::vector<std::string> ended;
    scenes().SceneEnded.Add([&](const std::string& name) { ended.push_back(name); });
    ASSERT_TRUE(scenes().LoadScene("A"));
    ASSERT_TRUE(scenes().LoadScene("B"));
    EXPECT_EQ(Active(), "B");
    // Outside a frame each load is complete when the call returns, with no Step needed, and the
    // old scene's destroy comes before the new scene's create.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.create", "a.destroy", "b.create"}));
    // The first entry is the scene that was active before A, so A's own end is the second.
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], "A");
}

TEST_F(SceneManagerTest, AReloadBuildsAFreshCopyOfTheActiveScene) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    Node* first = scenes().ActiveScene().Roots().front().get();
    // Taken before the reload: the new scene has the same name and the same kind of node, so only
    // this handle can show that the old node is gone.
    Ref<Node> old(first);
    ASSERT_TRUE(scenes().ReloadActiveScene());
    EXPECT_FALSE(old);
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.create", "a.destroy", "a.create"}));
}

TEST_F(SceneManagerTest, AnAsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    auto op = scenes().LoadSceneAsync("B");
    // Must be set before the first frame, or the load could switch as soon as it is prepared.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed.Add([&](AsyncOperation&) { ++completions; });
    // Several frames pass, to show that the load is held and not merely slow.
    Step(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Active(), "A");
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameSwitchesAtTheEndOfThatFrame) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    Probe* probe = scenes().ActiveScene().Roots().front()->GetComponent<Probe>();
    std::string seenDuringTheFrame;
    probe->onUpdate = [&] {
        scenes().LoadScene("B");
        // Read right after the request, still inside the update: the active scene must not have
        // changed yet.
        seenDuringTheFrame = Active();
    };
    Step();
    EXPECT_EQ(seenDuringTheFrame, "A") << "the caller is not destroyed under its own feet";
    EXPECT_EQ(Active(), "B");
}

TEST_F(SceneManagerTest, ABrokenSceneFailsWithItsMessageAndTheCurrentSceneStays) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    EXPECT_FALSE(scenes().LoadScene("Broken"));
    EXPECT_NE(scenes().LastError().find("scenes/Broken.json: /nodes/0"), std::string::npos);
    EXPECT_EQ(Active(), "A");
    // The asynchronous path reports the same failure through the operation: it counts as done,
    // carries the error and leaves A active.
    auto op = scenes().LoadSceneAsync("Broken");
    Step(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->error.empty());
    EXPECT_EQ(Active(), "A");
}

TEST_F(SceneManagerTest, ANodeKeptAcrossLoadsSurvivesThemAndTheOthersGo) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    Node* keeper = scenes().ActiveScene().CreateNode("keeper");
    keeper->AddComponent<Probe>();
    scenes().KeepAcrossLoads(keeper);
    Ref<Node> kept(keeper);
    ASSERT_TRUE(scenes().LoadScene("B"));
    ASSERT_TRUE(kept);
    // Being kept moves the node out of A into the persistent scene, so ending A does not reach it.
    EXPECT_EQ(kept->GetScene(), &scenes().PersistentScene());
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "keeper.destroy"), 0);
}

}  // namespace

TEST_F(SceneManagerTest, ALoadAskedForByAStepOfASceneBeingLoadedSwitchesAtTheEndOfTheNextFrame) {
    ASSERT_TRUE(scenes().LoadScene("Chain"));
    // The load of Chain finishes first, although its loader has already asked for B; that request
    // waits for the next frame.
    EXPECT_EQ(Active(), "Chain");
    Step();
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(gLog, (std::vector<std::string>{"chain.create", "chain.enable", "chain.enable-done",
                                              "chain.destroy", "b.create"}));
}

TEST_F(SceneManagerTest, AHeldAsyncLoadNeverHoldsBackAnotherLoad) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    auto held = scenes().LoadSceneAsync("Chain");
    held->allowSceneActivation = false;
    // Enough frames for the held load to be prepared, so what is overtaken below is a load that
    // waits only for its release.
    Step(2);
    ASSERT_FLOAT_EQ(held->progress, 0.9f);
    Probe* probe = scenes().ActiveScene().Roots().front()->GetComponent<Probe>();
    probe->onUpdate = [&] { scenes().LoadScene("B"); };
    Step();
    EXPECT_EQ(Active(), "B");
    // Overtaken, the held load is stale: it ends without a switch, and releasing it later does
    // not go back to its scene.
    EXPECT_TRUE(held->isDone);
    EXPECT_NE(held->error.find("superseded"), std::string::npos);
    held->allowSceneActivation = true;
    Step(2);
    EXPECT_EQ(Active(), "B");
    EXPECT_FALSE(scenes().HasPendingWork());
}

TEST_F(SceneManagerTest, AHeldLoadOvertakenByALoadFromOutsideAFrameEndsWithoutASwitch) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    auto held = scenes().LoadSceneAsync("Chain");
    held->allowSceneActivation = false;
    Step(2);
    ASSERT_TRUE(scenes().LoadScene("B"));
    // No frame has run since LoadScene, so the held load must have been ended by that call itself.
    EXPECT_TRUE(held->isDone);
    held->allowSceneActivation = true;
    Step(2);
    EXPECT_EQ(Active(), "B");
}

// The counterpart of the overtaken loads: a request older than the load that switches is dropped,
// while a newer one stays valid. Here B switches at the end of the first frame, and the held load
// of A, asked for after it, waits through the remaining frames until it is released.
TEST_F(SceneManagerTest, AHeldLoadAskedForAfterTheSwitchingOneWaitsOnAndSwitchesWhenReleased) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    Probe* probe = scenes().ActiveScene().Roots().front()->GetComponent<Probe>();
    std::shared_ptr<SceneLoadOperation> held;
    probe->onUpdate = [&] {
        // Keeps a further update from asking for both loads again and replacing the operation
        // under test.
        if (held) return;
        scenes().LoadScene("B");
        held = scenes().LoadSceneAsync("A");
        held->allowSceneActivation = false;
    };
    Step(3);
    EXPECT_EQ(Active(), "B");
    EXPECT_FALSE(held->isDone);
    held->allowSceneActivation = true;
    Step();
    EXPECT_EQ(Active(), "A");
}

TEST_F(SceneManagerTest, OfTheLoadsAskedForInOneFrameOnlyTheLastIsBuilt) {
    ASSERT_TRUE(scenes().LoadScene("A"));
    // Drops the create line of A, so the log holds only what the two requests cause.
    gLog.clear();
    Probe* probe = scenes().ActiveScene().Roots().front()->GetComponent<Probe>();
    probe->onUpdate = [&] {
        probe->onUpdate = nullptr;
        scenes().LoadScene("Chain");
        scenes().LoadScene("B");
    };
    Step();
    EXPECT_EQ(Active(), "B");
    // No "chain.create" appears: the earlier request is passed over, not built and then replaced.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.destroy", "b.create"}));
    // Further frames show that the skipped request does not come back later.
    Step(2);
    EXPECT_EQ(Active(), "B");
    EXPECT_FALSE(scenes().HasPendingWork());
}
