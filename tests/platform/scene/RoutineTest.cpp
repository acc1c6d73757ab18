// Where in the frame each wait resumes, and when routines end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {

using Lines = std::vector<std::string>;

// Starts coroutines on a component and checks where in a frame each kind of wait resumes and what
// ends a routine. Host logs its three update callbacks, and the fixture adds systems that log the
// physics step and the render, so a routine's own lines fall between known marks. Tests that care
// about timing run one Frame first, so that the host has started before the routine begins. Host
// writes through its log pointer unchecked, so the pointer must be set before the first frame.
class Host : public Component {
public:
    Lines* log = nullptr;
    void Update() override { log->push_back("update"); }
    void PhysicsUpdate() override { log->push_back("physics"); }
    void LateUpdate() override { log->push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        host = engine.Scenes().ActiveScene().CreateNode("host")->AddComponent<Host>();
        host->log = &log;
        engine.AddSystem(Phase::Render, 0, [this] { log.push_back("render"); });
        engine.AddSystem(Phase::PhysicsStep, 0, [this] { log.push_back("step"); });
    }
    void Frame(float dt = 0.02f) { engine.Frame(dt); }
    Lines Take() {
        Lines out = log;
        log.clear();
        return out;
    }
    Engine engine;
    Host* host = nullptr;
    Lines log;
};

}  // namespace

TEST_F(RoutineTest, StartingRunsSynchronouslyToTheFirstWait) {
    int stage = 0;
    // State comes in as parameters rather than captures: a coroutine lambda's captures live in the
    // closure object, not in the coroutine's frame. The referenced locals must last through every
    // Frame that can resume the routine.
    auto r = [](int& s) -> Routine {
        s = 1;
        co_await NextFrame{};
        s = 2;
    };
    host->StartRoutine(r(stage));
    EXPECT_EQ(stage, 1);
}

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
    auto r = [](Lines& log) -> Routine {
        co_await NextFrame{};
        log.push_back("next-frame");
        co_await EndOfFrame();
        log.push_back("end-of-frame");
        co_await FixedStep();
        log.push_back("fixed");
    };
    Frame();  // let the host start
    Take();
    host->StartRoutine(r(log));
    Frame();
    // A next-frame wait resumes after the host's Update and before LateUpdate, and an end-of-frame
    // wait after the render. Both fit in one frame because the second wait begins before that
    // frame's end.
    EXPECT_EQ(Take(), (Lines{"physics", "step", "update", "next-frame", "late", "render", "end-of-frame"}));
    Frame();
    // The fixed wait began at the end of the previous frame, so it is served by this frame's
    // physics, after the step itself.
    EXPECT_EQ(Take(), (Lines{"physics", "step", "fixed", "update", "late", "render"}));
}

TEST_F(RoutineTest, ZeroSecondWaitCostsAFrameAndConditionsPollFromTheNextFrame) {
    int resumed = 0;
    bool flag = true;  // already true: still resumes only at the next frame
    auto r = [](int& n, bool& f) -> Routine {
        co_await Seconds(0);
        ++n;
        // This wait begins in the middle of a frame and is not asked until the next one, so even a
        // true condition holds n at 1 for one more frame.
        co_await WaitUntil([&f] { return f; });
        ++n;
    };
    Frame();
    host->StartRoutine(r(resumed, flag));
    EXPECT_EQ(resumed, 0);
    Frame();
    EXPECT_EQ(resumed, 1);
    Frame();
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, ScaledAndUnscaledSecondsFollowTheirClocks) {
    int scaled = 0, unscaled = 0;
    auto wait = [](int& n) -> Routine {
        co_await Seconds(0.1f);
        ++n;
    };
    auto waitReal = [](int& n) -> Routine {
        co_await SecondsUnscaled(0.1f);
        ++n;
    };
    Frame();
    Time::SetTimeScale(0.5f);
    host->StartRoutine(wait(scaled));
    host->StartRoutine(waitReal(unscaled));
    // Five frames would land right on 0.1 s, where float rounding could decide; the sixth puts the
    // real clock clearly past it.
    for (int i = 0; i < 6; ++i) Frame(0.02f);  // 0.12 s real, 0.06 s game
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    for (int i = 0; i < 6; ++i) Frame(0.02f);  // 0.24 s real, 0.12 s game
    EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, StopByHandleEndsItWithoutResuming) {
    int n = 0;
    auto r = [](int& c) -> Routine {
        for (;;) {
            ++c;
            co_await NextFrame{};
        }
    };
    Frame();
    RoutineHandle h = host->StartRoutine(r(n));
    Frame();
    // One count comes from the synchronous start and one from the frame.
    EXPECT_EQ(n, 2);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    Frame();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheHostNodeEndsItButDisablingTheHostDoesNot) {
    int n = 0;
    auto r = [](int& c) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++c;
        }
    };
    Frame();
    RoutineHandle h = host->StartRoutine(r(n));
    // Only the node's activation matters to the routine: a disabled host gets no Update, yet n
    // still goes up.
    host->SetEnabled(false);
    Frame();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(h.IsRunning());
    host->GetNode()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Activating the node again does not bring the routine back, so n stays at 1.
    host->GetNode()->SetActive(true);
    Frame();
    EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItAtOnce) {
    int n = 0;
    auto r = [](int& c) -> Routine {
        co_await NextFrame{};
        ++c;
    };
    Frame();
    RoutineHandle h = host->StartRoutine(r(n));
    // The handle reports the end before any frame runs, and it can still be asked although its
    // host is going away.
    Destroy(host);
    EXPECT_FALSE(h.IsRunning());
    Frame();
    EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    Lines steps;
    struct Seq {
        static Routine Child(Lines& s) {
            s.push_back("child-a");
            co_await NextFrame{};
            s.push_back("child-b");
        }
        static Routine Parent(Lines& s) {
            s.push_back("parent-a");
            // Awaiting the child starts it at once, so "child-a" is logged within StartRoutine.
            // When the child ends, the parent goes on in the same frame, without a frame's delay
            // between "child-b" and "parent-b".
            co_await Child(s);
            s.push_back("parent-b");
        }
    };
    Frame();
    host->StartRoutine(Seq::Parent(steps));
    EXPECT_EQ(steps, (Lines{"parent-a", "child-a"}));
    Frame();
    EXPECT_EQ(steps, (Lines{"parent-a", "child-a", "child-b", "parent-b"}));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnHostEndsSafely) {
    int after = 0;
    auto r = [](Host* h, int& a) -> Routine {
        co_await NextFrame{};
        h->GetNode()->SetActive(false);
        ++a;  // runs: the routine only ends when it next suspends
        co_await NextFrame{};
        ++a;
    };
    Frame();
    host->StartRoutine(r(host, after));
    Frame();
    // A second frame gives the ended routine a chance to resume; after would be 2 if it did.
    Frame();
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, ReusableWaitObjectCanBeAwaitedAgain) {
    int n = 0;
    auto r = [](int& c) -> Routine {
        // The wait object lives in the coroutine's frame across suspensions, and each co_await
        // measures its time afresh.
        WaitForSeconds tick(0.05f);
        for (int i = 0; i < 3; ++i) {
            co_await tick;
            ++c;
        }
    };
    Frame();
    host->StartRoutine(r(n));
    // Each 0.05 s wait needs three frames of 0.02 s, since two reach only 0.04. Three waits take
    // nine frames, so ten are enough.
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_EQ(n, 3);
}
