/*
 * Holds suspended routines in three queues, for the frame phase, the end of the frame and the
 * physics step, and resumes them when the matching Run method is called. Each pass swaps its queue
 * into a scratch vector first, so a resumed routine can queue its next wait without disturbing the
 * loop. An entry shares ownership of its RoutineState.
 */
#include "platform/scene/Scheduler.h"

#include "platform/scene/Time.h"

namespace holdout {

Scheduler::~Scheduler() = default;

void Scheduler::Resume(RoutineState& state) {
    // Keeps the state alive should the routine, while running, cause the other references to it to
    // be dropped.
    auto keep = state.shared_from_this();
    if (!state.IsRunning() || !state.current) return;
    state.running = true;
    state.current.resume();
    state.running = false;
    // Released only here, once resume has returned and the frame is off the call stack.
    if (state.finished || state.stopped) state.ReleaseFrame();
}

void Scheduler::Push(std::vector<Entry>& list, RoutineState& s, WaitKind kind, double at,
                     std::function<bool()> c) {
    Entry e;
    e.state = s.shared_from_this();
    e.frame = Time::FrameCount();
    e.at = at;
    e.kind = kind;
    e.condition = std::move(c);
    list.push_back(std::move(e));
}

void Scheduler::WaitFrame(RoutineState& s) {
    Push(frameWaits_, s, WaitKind::Frame, 0, nullptr);
}
void Scheduler::WaitSeconds(RoutineState& s, double at) {
    Push(frameWaits_, s, WaitKind::Seconds, at, nullptr);
}
void Scheduler::WaitRealtime(RoutineState& s, double at) {
    Push(frameWaits_, s, WaitKind::Realtime, at, nullptr);
}
void Scheduler::WaitCondition(RoutineState& s, std::function<bool()> c) {
    Push(frameWaits_, s, WaitKind::Condition, 0, std::move(c));
}
void Scheduler::WaitEndOfFrame(RoutineState& s) {
    Push(endOfFrame_, s, WaitKind::Frame, 0, nullptr);
}
void Scheduler::WaitFixedStep(RoutineState& s) {
    Push(fixed_, s, WaitKind::Frame, 0, nullptr);
}

void Scheduler::RunFramePhase(uint64_t frame, double gameTime, double realTime) {
    // Waits issued during this pass land in frameWaits_ and are first looked at next frame.
    frameScratch_.swap(frameWaits_);
    for (auto& e : frameScratch_) {
        if (!e.state->IsRunning()) continue;
        // A wait issued in frame 7 is first ready in frame 8, so even zero seconds or a condition
        // that already holds costs a frame.
        bool ready = e.frame < frame;
        if (ready) {
            switch (e.kind) {
                case WaitKind::Frame:
                    break;
                case WaitKind::Seconds:
                    ready = gameTime >= e.at;
                    break;
                case WaitKind::Realtime:
                    ready = realTime >= e.at;
                    break;
                case WaitKind::Condition:
                    ready = !e.condition || e.condition();
                    break;
            }
        }
        if (!ready) {
            // The condition itself may have stopped the routine, hence the second check.
            if (e.state->IsRunning()) frameWaits_.push_back(std::move(e));
            continue;
        }
        Resume(*e.state);
    }
    frameScratch_.clear();
}

void Scheduler::Drain(std::vector<Entry>& list, std::vector<Entry>& scratch) {
    // No frame or kind is compared here: what was queued before this pass resumes now, and waits
    // added during it stay for the next.
    scratch.swap(list);
    for (auto& e : scratch)
        if (e.state->IsRunning()) Resume(*e.state);
    scratch.clear();
}

void Scheduler::RunEndOfFrame() {
    Drain(endOfFrame_, endScratch_);
}
void Scheduler::RunFixedStep() {
    Drain(fixed_, fixedScratch_);
}

}  // namespace holdout
