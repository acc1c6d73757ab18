// The catching kit on a small scene of its own: a catcher and catchables that the test moves in
// and out of range by hand, as a game's range detection would.
#include <string>
#include <vector>

#include "platform/scene/Time.h"
#include "support/GameHarness.h"
#include "workers/Catchable.h"
#include "workers/Catcher.h"

namespace holdout::testing {
namespace {

// Checks how a catch starts, progresses, is cancelled and completes between a catcher and a
// catchable. The two test types turn the answers of the abstract hooks into plain fields that a
// test can flip at any moment. A test puts a catchable in range with CatchableEnter and out of it
// with CatchableExit; in between, the catcher keeps trying in its own loop as frames run. Events
// of both sides go into one shared log, so their order can be compared across objects.
struct TestCatchable : Catchable {
    bool catchable = true;
    bool CanCatched() const override { return catchable; }
};

// Stands on its own node and answers from its fields. The power divides the catch duration: at 2 a
// catch takes half as long.
struct TestCatcher : Catcher {
    bool canCatch = true;
    float power = 1.f;
    Node* Transform() const override { return GetNode(); }
    float CatchingPowerCoef() const override { return power; }
    bool CanCatch() const override { return canCatch; }
};

// Opens a small scene for each test and holds the log. Objects come from Make, and the tests run a
// frame after making them, before anything enters a range.
class CatchingTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Open();
    }
    // Creates the node in the active scene, so its component gets its frames from the same steps
    // as the test.
    template <class T>
    T* Make(const std::string& name) {
        Node* n = GetEngine().Scenes().ActiveScene().CreateNode(name);
        return n->AddComponent<T>();
    }
    /// Everything the catchable and the catcher announce, in order.
    void Record(TestCatchable* c, const std::string& label) {
        // The label is copied into each lambda, so the caller's string may go away; the fixture
        // must stay alive for as long as the events can fire.
        c->CatchingStartedEvent.Add([this, label](Catchable*) { log.push_back(label + ".started"); });
        c->CatchingCanceledEvent.Add([this, label](Catchable*) { log.push_back(label + ".canceled"); });
        c->CatchingCompletedEvent.Add([this, label](Catchable*) { log.push_back(label + ".completed"); });
        c->ChasingStartEvent.Add([this, label] { log.push_back(label + ".chased"); });
        c->ChasingEndEvent.Add([this, label] { log.push_back(label + ".unchased"); });
    }
    // Writes to the same log as the catchable's version, under different words, so one comparison
    // covers both sides.
    void Record(TestCatcher* c, const std::string& label) {
        c->CatchingCompletedEvent.Add([this, label](ICatchable*) { log.push_back(label + ".caught"); });
        c->ChasingStartedEvent.Add([this, label] { log.push_back(label + ".busy"); });
        c->ChasingEndEvent.Add([this, label] { log.push_back(label + ".idle"); });
    }
    std::vector<std::string> log;
};

TEST_F(CatchingTest, ACatchLastsItsDurationOverThePowerAndFallsAlongOneMinusTSquared) {
    auto* prey = Make<TestCatchable>("Prey");
    prey->catchDuration = 2.f;
    auto* hunter = Make<TestCatcher>("Hunter");
    hunter->power = 2.f;
    Step();
    Record(prey, "prey");
    Record(hunter, "hunter");

    // Taken just before the catch so that its whole length can be measured in game time.
    const float started = Time::GameTime();
    hunter->CatchableEnter(prey);
    // The catch begins inside CatchableEnter itself, with no frame in between.
    EXPECT_EQ(prey->MainCatcher(), static_cast<ICatcher*>(hunter));
    EXPECT_EQ(log, (std::vector<std::string>{"prey.chased", "prey.started", "hunter.busy"}));
    // The first step ran as the catch started; half a second of game time in it is 3/4 done.
    RunFor(0.5f - kFrame);
    // The whole catch takes 2 / 2 = 1 s, so half a second gives t = 0.5 and 1 - 0.25 = 0.75.
    EXPECT_NEAR(prey->CatchProgress(), 0.75f, 0.02f);
    EXPECT_FALSE(prey->IsCatched());
    ASSERT_TRUE(RunUntil([&] { return prey->IsCatched(); }, 1.f));
    EXPECT_NEAR(Time::GameTime() - started, 1.f, 2 * kFrame) << "1 s: the duration over the power";
    // At t = 1 the curve gives 1 - 1 = 0.
    EXPECT_FLOAT_EQ(prey->CatchProgress(), 0.f);
    // The catchable speaks last, so nothing the hunter announces may follow it.
    EXPECT_EQ(log.back(), "prey.completed");
    // Both sides must let go of each other when a catch completes.
    EXPECT_TRUE(prey->AllChasers().empty());
    EXPECT_TRUE(hunter->inRangeCatchables.empty());

    // Caught for good: a new chaser and a new catch are refused.
    auto* other = Make<TestCatcher>("Other");
    Step();
    other->CatchableEnter(prey);
    RunFor(0.2f);
    EXPECT_TRUE(prey->AllChasers().empty());
    EXPECT_EQ(prey->MainCatcher(), nullptr);
}

TEST_F(CatchingTest, ASecondCatcherWaitsAsAChaserAndTakesOverAfresh) {
    auto* prey = Make<TestCatchable>("Prey");
    prey->catchDuration = 1.f;
    auto* first = Make<TestCatcher>("First");
    auto* second = Make<TestCatcher>("Second");
    Step();
    Record(prey, "prey");
    Record(first, "first");
    Record(second, "second");

    // The order of these two calls decides the roles: the first to enter becomes the main catcher.
    first->CatchableEnter(prey);
    second->CatchableEnter(prey);
    RunFor(0.5f);
    EXPECT_EQ(prey->AllChasers().size(), 2u);
    EXPECT_EQ(prey->MainCatcher(), static_cast<ICatcher*>(first));
    EXPECT_TRUE(second->catchingCatchables.empty()) << "a chaser, not a catcher";
    // After half of its 1 s the curve stands near 0.75; the check below asks only for clear
    // progress.
    const float halfway = prey->CatchProgress();
    EXPECT_LT(halfway, 0.9f);

    // The first leaves: its catch is cancelled, its ChasingEndEvent follows, the second starts
    // afresh at its next loop step.
    log.clear();
    first->CatchableExit(prey);
    // Both entries are there before a frame has run, and the catchable's comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"prey.canceled", "first.idle"}));
    EXPECT_FLOAT_EQ(prey->CatchProgress(), halfway) << "a cancelled catch keeps its last value";
    Step();
    EXPECT_EQ(prey->MainCatcher(), static_cast<ICatcher*>(second));
    // Had the second catcher continued the old catch, the value would still be near 0.75 or lower.
    EXPECT_GT(prey->CatchProgress(), 0.95f) << "from the start again";
    // A fresh catch needs its full second, so 1.2 s leaves a small margin.
    EXPECT_TRUE(RunUntil([&] { return prey->IsCatched(); }, 1.2f));
}

TEST_F(CatchingTest, NothingStartsWhileTheCatcherMayNotCatchOrTheCatchableCannotBeCaught) {
    struct Case {
        bool canCatch, catchable;
    };
    // Each case turns off one of the two conditions, so either alone must be enough to hold a
    // catch back.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        // A new pair for each case, so no state of the earlier one carries over.
        auto* prey = Make<TestCatchable>("Prey");
        prey->catchable = c.catchable;
        auto* hunter = Make<TestCatcher>("Hunter");
        hunter->canCatch = c.canCatch;
        Step();
        hunter->CatchableEnter(prey);
        RunFor(0.3f);
        EXPECT_EQ(prey->MainCatcher(), nullptr) << c.canCatch << c.catchable;
        // Chasing starts with being in range; the two conditions hold back only the catch.
        EXPECT_EQ(prey->AllChasers().size(), 1u) << "it is chased all the same";
        // Once allowed, the looping catcher starts at its next step.
        hunter->canCatch = prey->catchable = true;
        Step();
        EXPECT_EQ(prey->MainCatcher(), static_cast<ICatcher*>(hunter));
        // Ends the catch just begun, so that it does not run on during the next case.
        hunter->CatchableExit(prey);
    }
}

TEST_F(CatchingTest, ACatchOfNoDurationCompletesAsItStarts) {
    auto* prey = Make<TestCatchable>("Prey");
    prey->catchDuration = 0.f;
    auto* hunter = Make<TestCatcher>("Hunter");
    Step();
    Record(hunter, "hunter");
    hunter->CatchableEnter(prey);
    // No frame has run since the catchable entered, so the catch was completed within that one
    // call.
    EXPECT_TRUE(prey->IsCatched());
    EXPECT_TRUE(hunter->inRangeCatchables.empty());
    // There is no "hunter.busy": in a catch that lasts, that entry comes after the start, and here
    // the catch is already over by then.
    EXPECT_EQ(log, (std::vector<std::string>{"hunter.caught", "hunter.idle"}));
    // The hunter's loop gets a few frames with an empty range, to show that it runs on without
    // trouble.
    Step(3);
}

}  // namespace
}  // namespace holdout::testing
