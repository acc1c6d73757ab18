// Handles and delegates that know when the object behind them is gone, also through an
// interface, and subscriptions that end with the component that holds them.
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "platform/scene/Action.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

using namespace holdout;

namespace {

// An interface the engine knows nothing about, implemented by a component as game code does.
class IHittable {
public:
    virtual ~IHittable() = default;
    virtual void Hit(int amount) = 0;
};

class Target : public Component, public IHittable {
public:
    void Hit(int amount) override { hp -= amount; }
    int hp = 10;
};

class Base : public Component {
public:
    virtual void Tick() { ++baseTicks; }
    void Plain() {}
    int baseTicks = 0;
};
class Derived : public Base {
public:
    void Tick() override { ++derivedTicks; }
    int derivedTicks = 0;
};

class Listener : public Component {
public:
    Action<int>* source = nullptr;
    bool untilDestroyed = false;
    std::vector<int>* out = nullptr;
    void OnEnable() override {
        if (!untilDestroyed) ListenWhileEnabled(source, Delegate<void(int)>::Bind(this, &Listener::OnValue));
    }
    void OnCreate() override {
        if (untilDestroyed) ListenUntilDestroyed(source, Delegate<void(int)>::Bind(this, &Listener::OnValue));
    }
    void OnValue(int v) { out->push_back(v); }
};

class HandleTest : public ::testing::Test {
protected:
    void Step() { engine.Frame(1.f / 60.f); }
    Engine engine;
};

}  // namespace

TEST_F(HandleTest, AHandleThroughAnInterfaceTestsFalseOnceItsComponentIsDestroyed) {
    auto* t = Node::Create("tree")->AddComponent<Target>();
    Ref<IHittable> hittable(static_cast<IHittable*>(t));
    ASSERT_TRUE(hittable);
    hittable->Hit(3);
    EXPECT_EQ(t->hp, 7);
    Destroy(t->GetNode());
    EXPECT_FALSE(hittable);  // absent at once, before its memory goes
    Step();
    EXPECT_FALSE(hittable);
    EXPECT_EQ(hittable.Get(), nullptr);
}

TEST_F(HandleTest, AStaleHandleNeverNamesANewObjectAtTheSameAddress) {
    Ref<Node> stale;
    Node* reused = nullptr;
    // Free and make nodes until the allocator hands back the freed address.
    for (int i = 0; i < 64 && !reused; ++i) {
        Node* n = Node::Create("a");
        Ref<Node> r(n);
        Destroy(n);
        engine.FlushDestroys();
        Node* m = Node::Create("b");
        if (m == r.Unchecked()) {
            stale = r;
            reused = m;
        }
    }
    // AddressSanitizer quarantines freed memory, so there an address never comes back.
    if (!reused) GTEST_SKIP() << "the allocator never reused an address";
    EXPECT_FALSE(stale);
    EXPECT_FALSE(stale == Ref<Node>(reused));
    EXPECT_FALSE(stale.Is(reused));
    std::unordered_set<Ref<Node>> set{stale};
    EXPECT_EQ(set.count(Ref<Node>(reused)), 0u);
}

TEST_F(HandleTest, HandlesConvertAndCastBetweenTheComponentAndItsInterface) {
    auto* t = Node::Create("tree")->AddComponent<Target>();
    Ref<Target> asTarget(t);
    Ref<IHittable> asInterface = asTarget;
    EXPECT_TRUE(asInterface == asTarget);
    Ref<Component> back = RefCast<Component>(asInterface);
    EXPECT_EQ(back.Get(), t);
    EXPECT_FALSE(RefCast<Base>(asInterface));
}

TEST_F(HandleTest, ADelegateBoundThroughAnInterfaceDoesNothingOnceItsObjectIsDestroyed) {
    auto* t = Node::Create("tree")->AddComponent<Target>();
    IHittable* raw = t;
    Action<int> swing;
    swing.Add(Delegate<void(int)>::Bind(raw, &IHittable::Hit));
    swing.Invoke(1);
    EXPECT_EQ(t->hp, 9);
    Destroy(t->GetNode());
    swing.Invoke(1);  // destroyed, not yet freed: absent already
    EXPECT_EQ(t->hp, 9);
    EXPECT_FALSE(swing.HasSubscribers());
    Step();
    swing.Invoke(1);  // freed: must not touch it (ASan would say)
}

TEST_F(HandleTest, TheSameMethodOfTheSameObjectMatchesHoweverItWasNamed) {
    auto* d = Node::Create("d")->AddComponent<Derived>();
    Base* asBase = d;
    using D = Delegate<void()>;
    // (added with, removed with): every pair names the same final method of the same object.
    struct Case {
        D added, removed;
    };
    Case cases[] = {
        {D::Bind(d, &Derived::Tick), D::Bind(asBase, &Base::Tick)},
        {D::Bind(asBase, &Base::Tick), D::Bind(d, &Derived::Tick)},
        {D::Bind(d, &Base::Tick), D::Bind(d, &Derived::Tick)},
        {D::Bind(d, &Base::Plain), D::Bind(asBase, &Base::Plain)},
    };
    for (auto& c : cases) {
        EXPECT_TRUE(c.added == c.removed);
        Action<> a;
        a.Add(c.added);
        a.Remove(c.removed);
        EXPECT_EQ(a.Count(), 0u);
    }
    EXPECT_FALSE(D::Bind(d, &Base::Tick) == D::Bind(d, &Base::Plain));
    D::Bind(asBase, &Base::Tick)();
    EXPECT_EQ(d->derivedTicks, 1);
    EXPECT_EQ(d->baseTicks, 0);
}

TEST_F(HandleTest, ASubscriptionEndsWithItsTokenAndOutlivesItsAction) {
    std::vector<int> heard;
    Subscription kept;
    {
        Action<int> a;
        Subscription s = a.Subscribe([&](int v) { heard.push_back(v); });
        kept = a.Subscribe([&](int v) { heard.push_back(-v); });
        a.Invoke(1);
        s.Reset();
        EXPECT_FALSE(s.Active());
        EXPECT_TRUE(kept.Active());
        a.Invoke(2);
    }
    EXPECT_FALSE(kept.Active());
    kept.Reset();  // its action is gone: nothing to do, nothing to touch
    EXPECT_EQ(heard, (std::vector<int>{1, -1, -2}));
}

TEST_F(HandleTest, ATokenEndedDuringARaiseIsNotCalledLaterInThatRaise) {
    Action<> a;
    std::vector<int> heard;
    Subscription second;
    Subscription first = a.Subscribe([&] {
        heard.push_back(1);
        second.Reset();
    });
    second = a.Subscribe([&] { heard.push_back(2); });
    a.Invoke();
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

// A component's subscriptions end as its lifecycle says: while-enabled ones at the disable
// step, until-destroyed ones at the destroy step; neither is called after.
TEST_F(HandleTest, AComponentsSubscriptionsEndAsItsLifecycleSays) {
    struct Case {
        const char* name;
        bool untilDestroyed;
        bool disableOnly;
        std::vector<int> expected;  // raised 1 before, 2 after the change
    };
    Case cases[] = {
        {"while enabled, disabled", false, true, {1}},
        {"while enabled, destroyed", false, false, {1}},
        {"until destroyed, disabled", true, true, {1, 2}},
        {"until destroyed, destroyed", true, false, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Action<int> source;
        Node* n = Node::Create("listener");
        n->SetActive(false);
        std::vector<int> heard;
        auto* l = n->AddComponent<Listener>();
        l->source = &source;
        l->out = &heard;
        l->untilDestroyed = c.untilDestroyed;
        n->SetActive(true);
        source.Invoke(1);
        if (c.disableOnly) {
            l->SetEnabled(false);
            source.Invoke(2);
        } else {
            Destroy(n);
            source.Invoke(2);  // destroyed this frame: already deaf
            Step();
            source.Invoke(2);
        }
        EXPECT_EQ(heard, c.expected);
        if (c.disableOnly) {
            Destroy(n);
            Step();
        }
        EXPECT_EQ(source.Count(), 0u);
    }
}

TEST_F(HandleTest, AReEnabledComponentListensOnceAgain) {
    Action<int> source;
    Node* n = Node::Create("listener");
    n->SetActive(false);
    std::vector<int> heard;
    auto* l = n->AddComponent<Listener>();
    l->source = &source;
    l->out = &heard;
    n->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        n->SetActive(false);
        n->SetActive(true);
    }
    source.Invoke(7);
    EXPECT_EQ(heard, (std::vector<int>{7}));
    EXPECT_EQ(source.Count(), 1u);
}
