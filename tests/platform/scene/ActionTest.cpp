// Multicast notifications: registration order, raise over a snapshot, identity of bound methods.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Action.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

using namespace holdout;

namespace {
struct Listener {
    std::vector<int>* out;
    int id;
    void On(int v) { out->push_back(id * 100 + v); }
    void Other(int v) { out->push_back(-v); }
};
class Counter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};
/// An engine object that is no component, so a test can put a new one where a freed one was.
struct Asset : Object {
    void On(int) {}
};
}  // namespace

TEST(Action, RaisesInRegistrationOrderOverASnapshot) {
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    Action<int> action;
    auto da = Delegate<void(int)>::Bind(&a, &Listener::On);
    auto db = Delegate<void(int)>::Bind(&b, &Listener::On);
    action += da;
    // The first handler removes the second and adds a third: this raise still calls the second
    // and not the third.
    action += [&](int) {
        action -= db;
        action += [&](int v) { out.push_back(999 + v); };
    };
    action += db;
    action.Invoke(5);
    EXPECT_EQ(out, (std::vector<int>{105, 205}));
    out.clear();
    action.Invoke(1);
    // The second raise uses the edited list: 101 from a, nothing from b, then 999 + 1 = 1000 from
    // the handler added during the first raise. The middle handler runs again and adds another,
    // which again has to wait.
    EXPECT_EQ(out, (std::vector<int>{101, 1000}));
}

TEST(Action, ANewlyMadeDelegateForTheSameObjectAndMethodRemovesTheRegistration) {
    std::vector<int> out;
    Listener a{&out, 1};
    Action<int> action;
    action += Delegate<void(int)>::Bind(&a, &Listener::On);
    action += Delegate<void(int)>::Bind(&a, &Listener::Other);
    // Equality rests on object and method together, so a caller need not keep the delegate it
    // registered.
    action -= Delegate<void(int)>::Bind(&a, &Listener::On);
    action.Invoke(3);
    EXPECT_EQ(out, (std::vector<int>{-3}));
    EXPECT_FALSE(Delegate<void(int)>::Bind(&a, &Listener::On) ==
                 Delegate<void(int)>::Bind(&a, &Listener::Other));
    Listener b{&out, 2};
    EXPECT_FALSE(Delegate<void(int)>::Bind(&a, &Listener::On) ==
                 Delegate<void(int)>::Bind(&b, &Listener::On));
}

TEST(Action, ADeadRegistrationDoesNotMatchANewObjectAtTheSameAddress) {
    alignas(Asset) unsigned char storage[sizeof(Asset)];
    auto* first = new (storage) Asset;
    const auto dead = Delegate<void(int)>::Bind(first, &Asset::On);
    first->~Asset();
    auto* second = new (storage) Asset;
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    Action<int> action;
    action += dead;
    // Removing the new object's handler must leave the dead one alone, and the other way round.
    EXPECT_FALSE(dead == Delegate<void(int)>::Bind(second, &Asset::On));
    action -= Delegate<void(int)>::Bind(second, &Asset::On);
    EXPECT_EQ(action.Count(), 1u);
    second->~Asset();
}

TEST(Action, AHandlerOfAFreedComponentIsSkippedAndNotCountedAsASubscriber) {
    Engine engine;
    auto* c = Node::Create("n")->AddComponent<Counter>();
    Action<> action;
    action += Delegate<void()>::Bind(c, &Counter::Hit);
    action.Invoke();
    EXPECT_EQ(c->hits, 1);
    Destroy(c->GetNode());
    // Frees the node and its component without running a frame; c dangles from here on, so hits is
    // not read again.
    engine.FlushDestroys();
    EXPECT_FALSE(action.HasSubscribers());
    action.Invoke();  // must not touch freed memory
}

TEST(Ref, TestsFalseOnceTheObjectIsDestroyed) {
    Engine engine;
    Node* n = Node::Create("n");
    Ref<Node> r(n);
    EXPECT_TRUE(r);
    Destroy(n);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Get(), nullptr);
    // The frame carries out the deferred destroy, so the last check asks a handle whose node has
    // been freed.
    engine.Frame(0.016f);
    EXPECT_FALSE(r);
}
