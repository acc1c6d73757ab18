// The order of a node's children and of a scene's roots, which decides the order every walk of
// the scene sees: nodes taken out anywhere (pools take from the front and give back at the end),
// put back, moved by sibling index and destroyed leave the others in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {

class Mover : public Component {
public:
    void OnDisable() override {
        if (onDisable) onDisable();
    }
    std::function<void()> onDisable;
};

class SiblingOrderTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene() { return engine.Scenes().ActiveScene(); }

    static std::vector<Node*> Walk(const NodeList& list) {
        std::vector<Node*> out;
        for (const auto& n : list) out.push_back(n.get());
        return out;
    }
    /// Every way of reading the list agrees with `expected`.
    static void ExpectOrder(const NodeList& list, const std::vector<Node*>& expected) {
        ASSERT_EQ(Walk(list), expected);
        ASSERT_EQ(list.size(), expected.size());
        std::vector<Node*> backwards;
        for (auto it = list.rbegin(); it != list.rend(); ++it) backwards.push_back(it->get());
        std::reverse(backwards.begin(), backwards.end());
        ASSERT_EQ(backwards, expected);
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(list[i].get(), expected[i]) << i;
            ASSERT_EQ(expected[i]->SiblingIndex(), static_cast<int>(i));
        }
        if (!expected.empty()) {
            ASSERT_EQ(list.front().get(), expected.front());
            ASSERT_EQ(list.back().get(), expected.back());
        }
    }
};

// Many random takes, returns, moves and destroys on the children of one node and on the roots,
// each checked against a plain list doing the same.
TEST_F(SiblingOrderTest, TakesReturnsMovesAndDestroysKeepTheOrderOfTheRest) {
    Node* parent = scene().CreateNode("parent");
    Node* aside = scene().CreateNode("aside");
    std::vector<Node*> children, roots = {parent, aside}, away;
    for (int i = 0; i < 60; ++i) children.push_back(Node::Create("c" + std::to_string(i), parent));
    std::mt19937 random(7);
    auto pick = [&](const std::vector<Node*>& v) { return v[random() % v.size()]; };
    auto drop = [](std::vector<Node*>& v, Node* n) { v.erase(std::find(v.begin(), v.end(), n)); };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const int op = static_cast<int>(random() % 6);
        if (op == 0 && !children.empty()) {  // the oldest goes aside, as a pool hands it out
            Node* n = children.front();
            n->SetParent(aside);
            drop(children, n);
            away.push_back(n);
        } else if (op == 1 && !children.empty()) {  // any one becomes a root
            Node* n = pick(children);
            n->SetParent(nullptr);
            drop(children, n);
            roots.push_back(n);
        } else if (op == 2 && !away.empty()) {  // given back at the end
            Node* n = pick(away);
            n->SetParent(parent);
            drop(away, n);
            children.push_back(n);
        } else if (op == 3 && roots.size() > 2) {  // a root back under the parent
            Node* n = roots[2 + random() % (roots.size() - 2)];
            n->SetParent(parent);
            drop(roots, n);
            children.push_back(n);
        } else if (op == 4 && !children.empty()) {
            Node* n = pick(children);
            const int to = static_cast<int>(random() % (children.size() + 2)) - 1;
            n->SetSiblingIndex(to);
            drop(children, n);
            const int at = std::clamp(to, 0, static_cast<int>(children.size()));
            children.insert(children.begin() + at, n);
        } else if (op == 5 && !children.empty()) {
            Node* n = pick(children);
            engine.Destroy(n);
            engine.FlushDestroys();
            drop(children, n);
            if (children.size() < 20)
                for (int i = 0; i < 20; ++i) children.push_back(Node::Create("n" + std::to_string(step), parent));
        }
        ExpectOrder(parent->Children(), children);
        ExpectOrder(aside->Children(), away);
        ExpectOrder(scene().Roots(), roots);
    }
}

// A walk over the children while some are destroyed sees every child; the destroys, done at the
// end of the frame, leave the rest in order even when a disable step moves a sibling out.
TEST_F(SiblingOrderTest, DestroyingDuringAWalkLeavesTheRestInOrder) {
    Node* parent = scene().CreateNode("parent");
    std::vector<Node*> all;
    for (int i = 0; i < 40; ++i) all.push_back(Node::Create("c" + std::to_string(i), parent));
    // The disable step of c10 moves c11 out to the roots.
    all[10]->AddComponent<Mover>()->onDisable = [&] { all[11]->SetParent(nullptr); };
    int seen = 0;
    for (const auto& child : parent->Children()) {
        ++seen;
        const int i = std::stoi(child->Name().substr(1));
        if (i % 2 == 0) engine.Destroy(child.get());
    }
    EXPECT_EQ(seen, 40);
    engine.FlushDestroys();
    std::vector<Node*> left;
    for (int i = 1; i < 40; i += 2)
        if (i != 11) left.push_back(all[i]);
    ExpectOrder(parent->Children(), left);
    ExpectOrder(scene().Roots(), {parent, all[11]});
}

}  // namespace
