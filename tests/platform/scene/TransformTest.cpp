// World poses and change news down a hierarchy: a subtree nobody looks at is not walked again by
// every move above it, yet whatever looks at it (a pose read, a version read, a new watcher) sees
// every move made since.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeWatcher.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {

struct CountingWatcher : NodeWatcher {
    int told = 0;
    void OnNodeChanged() override { ++told; }
};

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene() { return engine.Scenes().ActiveScene(); }
    /// root -> a -> b -> c, each 1 m further along x.
    void Chain() {
        root = scene().CreateNode("root");
        a = Node::Create("a", root);
        b = Node::Create("b", a);
        c = Node::Create("c", b);
        for (Node* n : {a, b, c}) n->SetLocalPosition(glm::vec3(1, 0, 0));
    }
    Node* root = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(TransformTest, EveryWayOfLookingSeesEachMoveMadeAboveSinceItLastLooked) {
    Chain();
    // Moves nobody looks at in between, then a look from each side.
    struct Case {
        const char* look;
    };
    for (const Case k : {Case{"pose"}, Case{"version"}, Case{"watcher"}}) {
        SCOPED_TRACE(k.look);
        CountingWatcher watcher;
        const std::string look = k.look;
        uint64_t version = c->TransformVersion();
        if (look == "watcher") c->AddWatcher(&watcher);
        for (int i = 1; i <= 3; ++i) {
            root->SetPosition(glm::vec3(float(i) * 10.f, 0, 0));
            a->SetLocalPosition(glm::vec3(1, float(i), 0));
            if (look == "pose") {
                EXPECT_EQ(c->Position(), glm::vec3(float(i) * 10.f + 3.f, float(i), 0));
            }
            if (look == "version") {
                EXPECT_GT(c->TransformVersion(), version);
                version = c->TransformVersion();
            }
        }
        if (look == "watcher") {
            // Told of the first move at least; any later move it hears of only after it looked.
            EXPECT_GE(watcher.told, 1);
            const int before = watcher.told;
            (void)c->TransformVersion();
            b->SetLocalPosition(glm::vec3(2, 0, 0));
            EXPECT_EQ(watcher.told, before + 1);
            c->RemoveWatcher(&watcher);
            b->SetLocalPosition(glm::vec3(1, 0, 0));
        }
        // A sibling subtree looked at from its leaf: the shared parent is looked at too.
        EXPECT_EQ(c->Position(), root->Position() + glm::vec3(3, 3, 0));
        root->SetPosition(glm::vec3(0));
        a->SetLocalPosition(glm::vec3(1, 0, 0));
    }
}

TEST_F(TransformTest, AWatcherOnANodeNobodyLookedAtHearsOfTheNextMoveAbove) {
    Chain();
    (void)c->Position();
    // c is left dirty and unread by these moves.
    root->SetPosition(glm::vec3(5, 0, 0));
    root->SetPosition(glm::vec3(6, 0, 0));
    CountingWatcher watcher;
    c->AddWatcher(&watcher);
    root->SetPosition(glm::vec3(7, 0, 0));
    EXPECT_EQ(watcher.told, 1);
    // Until it looks, one notice stands for every further move.
    root->SetPosition(glm::vec3(8, 0, 0));
    EXPECT_EQ(watcher.told, 1);
    EXPECT_EQ(c->TransformVersion(), c->TransformVersion());
    // Re-parenting brings the news too.
    Node* other = scene().CreateNode("other");
    b->SetParent(other, true);
    EXPECT_EQ(watcher.told, 2);
    EXPECT_EQ(c->Position(), glm::vec3(11, 0, 0));
    c->RemoveWatcher(&watcher);
}

}  // namespace
