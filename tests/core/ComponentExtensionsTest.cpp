// Delayed calls: when they run, that they die with their host's node, and cancelling by the
// identity of (object, method).
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/ComponentExtensions.h"

namespace holdout::testing {
namespace {

// Schedules calls on a host component, steps frames of a fixed length and reads from counters
// when, and how often, the calls ran. SetUp puts the host into an empty world; a test then
// schedules by delay, for the next frame or on a condition, and may cancel or switch the host off
// before stepping. Two separate methods let the cancelling tests tell a matching call from one
// that must survive. The counters live in the host, so a test that schedules in several rounds has
// to reset them.
struct Host : Component {
    int pings = 0, pongs = 0;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
};

class ComponentExtensionsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Write("scenes/World.json", R"({"nodes": []})");
        Open();
        Load("World");
        host = scene().CreateNode("Host")->AddComponent<Host>();
        // One frame passes before the tests begin, so their frame counts start from a host already
        // in the running scene.
        Step(1, kFrame);
    }
    Delegate<void()> Ping() { return Delegate<void()>::Bind(host, &Host::Ping); }
    Delegate<void()> Pong() { return Delegate<void()>::Bind(host, &Host::Pong); }
    /// Frames until the first ping, at most `limit`; 0 if it never came.
    int FramesUntilPing(int limit = 20) {
        // Expects pings to be 0 on entry; a leftover ping would give 1 whatever the delay. It
        // stops at the first ping, so repeats are for the caller to check.
        for (int frame = 1; frame <= limit; ++frame) {
            Step(1, kFrame);
            if (host->pings > 0) return frame;
        }
        return 0;
    }
    // 1/16 s is exact in binary, so game time lands on the delays exactly.
    static constexpr float kFrame = 0.0625f;
    Host* host = nullptr;
};

struct DelayCase {
    float delay;
    int frames;
};

TEST_F(ComponentExtensionsTest, ADelayedCallRunsOnceInTheFirstFrameItsDelayHasPassed) {
    // With frames of 0.0625 s, a delay of 0.1 is not over after one frame but is after two
    // (0.125), and 0.125 is met exactly by the second. A delay of 0 still waits for a frame.
    const DelayCase cases[] = {{0.f, 1}, {0.0625f, 1}, {0.1f, 2}, {0.125f, 2}, {0.5f, 8}};
    for (const DelayCase& c : cases) {
        host->pings = 0;
        ComponentExtensions::Invoke(host, Ping(), c.delay);
        EXPECT_EQ(host->pings, 0) << c.delay;
        EXPECT_EQ(FramesUntilPing(), c.frames) << c.delay;
        // Five more frames would expose a repeating call, and the empty pending list lets the next
        // case start afresh.
        Step(5, kFrame);
        EXPECT_EQ(host->pings, 1) << c.delay;
        EXPECT_EQ(ComponentExtensions::PendingCount(host), 0u);
    }
}

TEST_F(ComponentExtensionsTest, ANextFrameCallRunsInTheNextFrame) {
    ComponentExtensions::Invoke(host, Ping());
    EXPECT_EQ(host->pings, 0);
    EXPECT_EQ(FramesUntilPing(), 1);
}

TEST_F(ComponentExtensionsTest, AConditionalCallIsFirstTestedInTheNextFrameThenOncePerFrame) {
    int tests = 0;
    // The condition holds from the start, so zero tests right after scheduling show that Invoke
    // itself does not evaluate it.
    bool ready = true;
    ComponentExtensions::Invoke(host, Ping(), [&] {
        ++tests;
        return ready;
    });
    EXPECT_EQ(tests, 0);
    EXPECT_EQ(FramesUntilPing(), 1);
    EXPECT_EQ(tests, 1);

    host->pings = 0;
    tests = 0;
    ready = false;
    ComponentExtensions::Invoke(host, Ping(), [&] {
        ++tests;
        return ready;
    });
    Step(3, kFrame);
    EXPECT_EQ(tests, 3);
    ready = true;
    EXPECT_EQ(FramesUntilPing(), 1);
    Step(2, kFrame);
    // Three tests failed and the fourth passed; the count staying at 4 over two more frames shows
    // that the condition is dropped once the call has run.
    EXPECT_EQ(tests, 4);
}

TEST_F(ComponentExtensionsTest, ACallWhoseHostIsDeactivatedNeverRunsEvenAfterReactivation) {
    ComponentExtensions::Invoke(host, Ping(), 0.25f);
    host->GetNode()->SetActive(false);
    // Ten frames are 0.625 s, well past the 0.25 s delay. The ten after reactivation would reveal
    // a call that had merely been paused.
    Step(10, kFrame);
    host->GetNode()->SetActive(true);
    Step(10, kFrame);
    EXPECT_EQ(host->pings, 0);
    EXPECT_EQ(ComponentExtensions::PendingCount(host), 0u);
}

TEST_F(ComponentExtensionsTest, ACallOnAnInactiveHostIsNeverScheduled) {
    host->GetNode()->SetActive(false);
    ComponentExtensions::Invoke(host, Ping(), 0.f);
    // The host is active again before any frame runs, so the call must have been refused when it
    // was scheduled, not dropped later.
    host->GetNode()->SetActive(true);
    EXPECT_EQ(FramesUntilPing(5), 0);
}

TEST_F(ComponentExtensionsTest, ACallWhoseHostIsDestroyedNeverRuns) {
    int calls = 0;
    // Counts in a local variable because the host's own counter cannot be read once the host is
    // destroyed.
    ComponentExtensions::Invoke(
        host, [&] { ++calls; }, 0.1f);
    Destroy(host);
    Step(10, kFrame);
    EXPECT_EQ(calls, 0);
}

TEST_F(ComponentExtensionsTest, DisablingOnlyTheHostComponentDoesNotStopItsCalls) {
    ComponentExtensions::Invoke(host, Ping(), 0.1f);
    host->SetEnabled(false);
    // The same second frame as for an enabled host: what stops calls is the node's active state,
    // not the component's enabled flag.
    EXPECT_EQ(FramesUntilPing(), 2);
}

TEST_F(ComponentExtensionsTest, CancelInvokeWithANewBindingOfTheSameMethodCancelsEveryMatchingCall) {
    ComponentExtensions::Invoke(host, Ping(), 0.1f);
    ComponentExtensions::Invoke(host, Ping());
    ComponentExtensions::Invoke(host, Pong(), 0.1f);
    EXPECT_EQ(ComponentExtensions::PendingCount(host), 3u);
    // Matches by object and method, so this fresh binding removes both the delayed and the
    // next-frame Ping, taking 3 pending calls to 1. Pong has the same host and delay but another
    // method, and stays.
    ComponentExtensions::CancelInvoke(host, Delegate<void()>::Bind(host, &Host::Ping));
    EXPECT_EQ(ComponentExtensions::PendingCount(host), 1u);
    Step(10, kFrame);
    EXPECT_EQ(host->pings, 0);
    EXPECT_EQ(host->pongs, 1);
}

TEST_F(ComponentExtensionsTest, APlainCallableIsCancelledOnlyByItsOwnCopy) {
    int calls = 0;
    Delegate<void()> count([&] { ++calls; });
    ComponentExtensions::Invoke(host, count, 0.1f);
    // A second lambda with the same body is a different callable and matches nothing; passing
    // count again does match.
    ComponentExtensions::CancelInvoke(host, Delegate<void()>([&] { ++calls; }));
    EXPECT_EQ(ComponentExtensions::PendingCount(host), 1u);
    ComponentExtensions::CancelInvoke(host, count);
    Step(10, kFrame);
    EXPECT_EQ(calls, 0);
}

TEST_F(ComponentExtensionsTest, CancelAllInvokeCancelsEveryPendingCallOfTheHostOnly) {
    auto* other = scene().CreateNode("Other")->AddComponent<Host>();
    ComponentExtensions::Invoke(host, Ping(), 0.1f);
    ComponentExtensions::Invoke(host, Pong(), [] { return true; });
    ComponentExtensions::Invoke(other, Delegate<void()>::Bind(other, &Host::Ping), 0.1f);
    // The conditional call goes too, although its condition would have let it run in the next
    // frame.
    ComponentExtensions::CancelAllInvoke(host);
    Step(10, kFrame);
    EXPECT_EQ(host->pings + host->pongs, 0);
    EXPECT_EQ(other->pings, 1);
}

TEST_F(ComponentExtensionsTest, ARunningCallMayScheduleItsSuccessor) {
    int calls = 0;
    std::function<void()> again = [&] {
        // Calls 1 and 2 each schedule another and the third does not, so the chain ends within the
        // five frames and leaves nothing pending.
        if (++calls < 3) ComponentExtensions::Invoke(host, again);
    };
    ComponentExtensions::Invoke(host, again);
    Step(5, kFrame);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ComponentExtensions::PendingCount(host), 0u);
}

}  // namespace
}  // namespace holdout::testing
