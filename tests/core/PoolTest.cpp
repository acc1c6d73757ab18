// Pools: growth, oldest-first handing out, return through the disable step (also from an
// ancestor), the once-a-frame move under the pool's node, and fresh pools after a scene change.
#include <functional>
#include <string>
#include <utility>

#include "CoreTestSupport.h"
#include "core/ParticlePool.h"
#include "core/Pool.h"
#include "core/PooledComponent.h"

namespace holdout::testing {
namespace {

// Pooled objects are taken, returned and taken again here, and after each step the tests look at
// the pool's queue, the object's active flags and its parent. The setup writes templates and
// scenes to the test's own folder, starts the game on them, loads World and only then looks up the
// template references the tests take from. A return is mostly made by deactivating a node, and
// Pool::Find gives the pool behind a template so that its count can be read. Work that the pool or
// an effect puts off shows only after Step, so where a test calls it matters.
class PoolTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Pickup asks for five objects at a time and Label leaves the size out, which makes its
        // pool grow by one. The counts expected below rest on these two sizes.
        Write("templates/Pickup.json",
              R"({"name": "Pickup", "components": [{"type": "PooledComponent", "initialPoolSize": 5}]})");
        Write("templates/Label.json", R"({"name": "Label", "components": [{"type": "PooledComponent"}]})");
        // The particle system does not play on awake, so when a test finds it playing, the
        // ParticlePool started it. Its duration of 0.5 s is four frames of 0.125 s.
        Write("templates/Dust.json", R"({"name": "Dust", "components": [
            {"type": "ParticlePool", "Particle": {"component": "#ParticleSystem"}},
            {"type": "ParticleSystem", "main": {"duration": 0.5, "looping": false, "playOnAwake": false,
                                                "startLifetime": 0.25},
             "emission": {"rateOverTime": 20}}]})");
        Write("scenes/World.json", R"({"nodes": [{"name": "Holder"}]})");
        Write("scenes/Other.json", R"({"nodes": []})");
        Open();
        Load("World");
        pickup = TemplateRef<PooledComponent>(db().GetTemplate("Pickup"));
        label = TemplateRef<PooledComponent>(db().GetTemplate("Label"));
        dust = TemplateRef<ParticlePool>(db().GetTemplate("Dust"));
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty reference. The first asset error, if there is one, tells why the lookup failed.
        ASSERT_TRUE(pickup && label && dust) << (db().Errors().empty() ? "" : db().Errors()[0]);
    }
    TemplateRef<PooledComponent> pickup, label;
    TemplateRef<ParticlePool> dust;
};

TEST_F(PoolTest, TakingFromANewPoolOfFiveMakesFiveHandsOutOneAndKeepsFourQueued) {
    PooledComponent* taken = PooledComponent::Get(pickup, true);
    ASSERT_NE(taken, nullptr);
    Pool* pool = Pool::Find(pickup.Get());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AvailableCount(), 4u);
    EXPECT_TRUE(taken->GetNode()->ActiveSelf());
    EXPECT_FALSE(taken->IsInPool());
    for (const auto& queued : pool->objects) EXPECT_FALSE(queued->GetNode()->ActiveSelf());
}

TEST_F(PoolTest, AnEmptyPoolGrowsByItsTemplatesSize) {
    // The first take makes five, the next four empty the queue, and the sixth makes five more and
    // hands one out, which leaves 4.
    for (int i = 0; i < 6; ++i) PooledComponent::Get(pickup, true);
    EXPECT_EQ(Pool::Find(pickup.Get())->AvailableCount(), 4u);
}

TEST_F(PoolTest, TakingWithoutEnableLeavesTheObjectInactive) {
    // Inactive does not mean pooled: the object has left the queue although its node is still off,
    // so the caller can prepare it before switching it on.
    PooledComponent* taken = PooledComponent::Get(label, false);
    EXPECT_FALSE(taken->GetNode()->ActiveSelf());
    EXPECT_FALSE(taken->IsInPool());
}

TEST_F(PoolTest, ObjectsAreHandedOutOldestReturnFirst) {
    PooledComponent* first = PooledComponent::Get(label, true);
    PooledComponent* second = PooledComponent::Get(label, true);
    // The returns are made in the opposite order to the takes. A pool that handed out its latest
    // return would give first here, and one that went by creation order would too.
    second->GetNode()->SetActive(false);
    first->GetNode()->SetActive(false);
    EXPECT_EQ(PooledComponent::Get(label, true), second);
    EXPECT_EQ(PooledComponent::Get(label, true), first);
}

TEST_F(PoolTest, TakingUnderAParentKeepsLocalValuesOrResetsThem) {
    Node* holder = Root("Holder");
    holder->SetPosition(Vec3(10, 0, 0));
    PooledComponent* kept = PooledComponent::Get(label, true);
    kept->GetNode()->SetLocalPosition(Vec3(1, 2, 3));
    kept->GetNode()->SetActive(false);
    // The queue holds just the object returned above, so this take gets it back with its local
    // position untouched. The bool after a parent asks for a reset of the local values, not for
    // enabling.
    kept = PooledComponent::Get(label, holder, false);
    EXPECT_EQ(kept->GetNode()->Parent(), holder);
    EXPECT_EQ(kept->GetNode()->LocalPosition(), Vec3(1, 2, 3));

    // The kept object is still out, so this one is new. With the reset it sits at the parent's
    // origin, which is (10, 0, 0) in the world.
    PooledComponent* reset = PooledComponent::Get(label, holder, true);
    EXPECT_EQ(reset->GetNode()->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(reset->GetNode()->Position(), Vec3(10, 0, 0));

    // The position counts from the parent: (10, 0, 0) plus (0, 1, 0) gives (10, 1, 0). In this
    // overload the last bool is the enable flag, so the object stays inactive.
    PooledComponent* placed = PooledComponent::Get(label, holder, Vec3(0, 1, 0), QuatIdentity, false);
    EXPECT_EQ(placed->GetNode()->Position(), Vec3(10, 1, 0));
    EXPECT_FALSE(placed->GetNode()->ActiveSelf());
}

// One setting of the flag and its result; `returned` also gives, negated, the expected active
// state and whether the object keeps its parent.
struct ParentCase {
    const char* name;
    bool disableOnParentDisable;
    bool returned;
};

TEST_F(PoolTest, DeactivatingAnAncestorReturnsTheObjectUnlessItStaysWithItsParent) {
    const ParentCase cases[] = {{"returns", true, true}, {"stays", false, false}};
    for (const ParentCase& c : cases) {
        Node* parent = scene().CreateNode(std::string("Stack ") + c.name);
        PooledComponent* item = PooledComponent::Get(label, parent, true);
        item->SetDisableOnParentDisable(c.disableOnParentDisable);
        parent->SetActive(false);
        EXPECT_EQ(item->IsInPool(), c.returned) << c.name;
        // A returned object has its own flag switched off, not just its ancestor's. That is why
        // switching the parent on again below does not bring it back into view, while the one that
        // stayed reappears.
        EXPECT_EQ(item->GetNode()->ActiveSelf(), !c.returned) << c.name;
        parent->SetActive(true);
        EXPECT_EQ(item->GetNode()->ActiveInHierarchy(), !c.returned) << c.name;
        Step();
        EXPECT_EQ(item->GetNode()->Parent() == parent, !c.returned) << c.name;
    }
}

TEST_F(PoolTest, AReturnedObjectMovesUnderThePoolsNodeAtTheEndOfTheFrame) {
    Node* holder = Root("Holder");
    PooledComponent* item = PooledComponent::Get(label, holder, true);
    // This puts the take and the return in different frames, so the move seen later belongs to the
    // return alone.
    Step();
    item->GetNode()->SetActive(false);
    EXPECT_EQ(item->GetNode()->Parent(), holder);
    Step();
    EXPECT_EQ(item->GetNode()->Parent(), Pool::Find(label.Get())->GetNode());
}

// Returns and takes from any frame phase; the move under the pool must wait for the frame's end.
struct PhaseHook : Component {
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        // The member is emptied before the call, so the function runs once. Without that, the next
        // Step would take a second object, and a driver left from an earlier case would call a
        // lambda whose captured locals are gone.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override {
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
};

// Selects the phase of the second take; the return is made in the update in both cases.
struct SameFrameCase {
    const char* name;
    bool takeInLateUpdate;
};

TEST_F(PoolTest, AnObjectReturnedAndTakenAgainInTheSameFrameIsNotMoved) {
    const SameFrameCase cases[] = {{"both in the update", false},
                                   {"returned in the update, taken in the late update", true}};
    Node* holder = Root("Holder");
    for (const SameFrameCase& c : cases) {
        PooledComponent* item = PooledComponent::Get(label, holder, true);
        Step();
        Node* driver = scene().CreateNode(std::string("Driver ") + c.name);
        // The node stays off until both functions are set, so the hook cannot pass through a frame
        // half prepared.
        driver->SetActive(false);
        auto* hook = driver->AddComponent<PhaseHook>();
        PooledComponent* again = nullptr;
        auto take = [&] { again = PooledComponent::Get(label, true); };
        hook->onUpdate = [&] {
            item->GetNode()->SetActive(false);
            if (!c.takeInLateUpdate) take();
        };
        if (c.takeInLateUpdate) hook->onLateUpdate = take;
        driver->SetActive(true);
        Step();
        // The pool has only this object to give, so getting the same pointer back shows that the
        // return took effect at once, before any move.
        ASSERT_EQ(again, item) << c.name;
        EXPECT_EQ(item->GetNode()->Parent(), holder) << c.name;
        // A second frame shows that the pending move was dropped by the new take and not merely
        // delayed.
        Step();
        EXPECT_EQ(item->GetNode()->Parent(), holder) << c.name;
        // Puts the object back and lets the move finish, so that the next case again starts with
        // one object in the queue.
        item->GetNode()->SetActive(false);
        Step();
    }
}

TEST_F(PoolTest, AfterASceneChangeTheFirstTakeMakesAFreshPool) {
    PooledComponent::Get(label, true);
    Pool* old = Pool::Find(label.Get());
    ASSERT_NE(old, nullptr);
    // The Ref turns false once the pool is destroyed, whereas the raw pointer would dangle after
    // the load.
    Ref<Pool> oldRef(old);
    Load("Other");
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(Pool::Find(label.Get()), nullptr);
    PooledComponent* taken = PooledComponent::Get(label, true);
    ASSERT_NE(taken, nullptr);
    Pool* fresh = Pool::Find(label.Get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetNode()->GetScene(), &scene());
    EXPECT_EQ(taken->GetNode()->GetScene(), &scene());
}

TEST_F(PoolTest, PreLoadMakesThePoolOnceWithTheWarmUpCount) {
    PooledComponent::PreLoad(label, 3);
    EXPECT_EQ(Pool::Find(label.Get())->AvailableCount(), 3u);
    // The pool already exists, so the 7 has no effect. Without a count, as for pickup below, the
    // template's own size is used.
    PooledComponent::PreLoad(label, 7);
    EXPECT_EQ(Pool::Find(label.Get())->AvailableCount(), 3u);
    PooledComponent::PreLoad(pickup);
    EXPECT_EQ(Pool::Find(pickup.Get())->AvailableCount(), 5u);
}

// Objects built ahead for a pooled template serve its pool's first growth, and the pool builds
// ahead again, a few a frame, until two growth steps wait.
TEST_F(PoolTest, APoolGrowsFromObjectsBuiltAheadAndBuildsAheadAgainBetweenFrames) {
    // Two growth steps are built for each template: 2 x 5 for pickup and 2 x 1 for label.
    Pool::StockTemplates({pickup.Get(), label.Get()});
    EXPECT_EQ(pickup.Get()->Stocked(), 10u);
    EXPECT_EQ(label.Get()->Stocked(), 2u);
    PooledComponent* taken = PooledComponent::Get(pickup, true);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(taken->GetNode()->GetScene(), &scene());
    EXPECT_EQ(Pool::Find(pickup.Get())->AvailableCount(), 4u);
    // The growth took five of the ten from the stock; one of them was handed out and four are
    // queued.
    EXPECT_EQ(pickup.Get()->Stocked(), 5u);
    // Five frames are enough to bring the stock from 5 back to 10. The pool's own queue stays at
    // 4, since stocked objects do not count as available.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(pickup.Get()->Stocked(), 10u);
    EXPECT_EQ(Pool::Find(pickup.Get())->AvailableCount(), 4u);
}

TEST_F(PoolTest, AnObjectDestroyedWithItsParentIsSkipped) {
    Node* parent = scene().CreateNode("Doomed");
    Ref<PooledComponent> item(PooledComponent::Get(label, parent, true));
    parent->SetActive(false);  // returned...
    Destroy(parent);           // ...and destroyed before the pool could take it back
    Step();
    EXPECT_FALSE(item);
    PooledComponent* next = PooledComponent::Get(label, true);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->GetNode()->ActiveInHierarchy());
    // The new take grew the pool by one and used it, so a count of 0 shows that no entry for the
    // destroyed object is left in the queue.
    EXPECT_EQ(Pool::Find(label.Get())->AvailableCount(), 0u);
}

TEST_F(PoolTest, AOneTimeParticleEffectIsPlacedNextFrameAndReturnsAfterItsDuration) {
    // Frames of 1/8 s keep game time exact, so "after 0.5 s" is an exact frame.
    Step(1, 0.125f);
    ParticlePool* effect = ParticlePool::Create(dust, Vec3(4, 0, 2), 2.f, true, true, 0.f);
    ASSERT_NE(effect, nullptr);
    // Create returns before the effect is placed; the position and the scale of 2 arrive with the
    // next frame.
    EXPECT_EQ(effect->GetNode()->Position(), Vec3(0, 0, 0));
    Step(1, 0.125f);
    EXPECT_EQ(effect->GetNode()->Position(), Vec3(4, 0, 2));
    EXPECT_EQ(effect->GetNode()->LocalScale(), Vec3(2));
    EXPECT_FLOAT_EQ(effect->ParticleDuration1(), 0.5f);
    EXPECT_TRUE(effect->Particle1()->IsPlaying());
    // After these three frames the effect has played for 0.375 s and is still out. The fourth
    // reaches 0.5 s and returns it.
    Step(3, 0.125f);
    EXPECT_TRUE(effect->GetNode()->ActiveSelf());
    Step(1, 0.125f);
    EXPECT_FALSE(effect->GetNode()->ActiveSelf());
    EXPECT_TRUE(effect->IsInPool());
}

TEST_F(PoolTest, AParticleEffectWithoutOneTimeUsePlaysUntilTheCallerRetiresIt) {
    Step(1, 0.125f);
    // The last argument delays the start by 0.25 s, so the effect is silent after the first frame
    // and plays after two more.
    ParticlePool* effect = ParticlePool::Create(dust, Vec3(0), 1.f, true, false, 0.25f);
    Step(1, 0.125f);
    EXPECT_FALSE(effect->Particle1()->IsPlaying());
    Step(2, 0.125f);
    EXPECT_TRUE(effect->Particle1()->IsPlaying());
    // Forty frames are 5 s, ten times the duration, and the effect is still out. Finish then
    // returns it at once, without a Step.
    Step(40, 0.125f);
    EXPECT_TRUE(effect->GetNode()->ActiveSelf());
    effect->Finish();
    EXPECT_TRUE(effect->IsInPool());
}

TEST_F(PoolTest, AnAttachedEffectFollowsItsTarget) {
    Node* target = Root("Holder");
    target->SetPosition(Vec3(0, 0, 5));
    // No frame runs in this test, so the parent, position and scale checked below are in place as
    // soon as Attach returns. The scale of 3 given here does not show: the local scale is 1.
    ParticlePool* effect = ParticlePool::Create(dust, Vec3(0), 3.f, false, false, 0.f);
    effect->Attach(target);
    EXPECT_EQ(effect->GetNode()->Parent(), target);
    EXPECT_EQ(effect->GetNode()->Position(), Vec3(0, 0, 5));
    EXPECT_EQ(effect->GetNode()->LocalScale(), Vec3(1));
    effect->SetForward(Vec3(1, 0, 0));
    EXPECT_NEAR(effect->GetNode()->Forward().x, 1.f, 1e-5f);
}

}  // namespace
}  // namespace holdout::testing
