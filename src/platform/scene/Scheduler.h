// Keeps the routines that are waiting and resumes each in its phase of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

namespace holdout {

class Scheduler {
public:
    enum class WaitKind : uint8_t { Frame, Seconds, Realtime, Condition };

    ~Scheduler();

    /// Runs a routine until it suspends; finishes it if it completed or was stopped meanwhile.
    static void Resume(RoutineState& state);

    void WaitFrame(RoutineState& s);
    void WaitSeconds(RoutineState& s, double gameTimeAt);
    void WaitRealtime(RoutineState& s, double realTimeAt);
    void WaitCondition(RoutineState& s, std::function<bool()> condition);
    void WaitEndOfFrame(RoutineState& s);
    void WaitFixedStep(RoutineState& s);

    /// The routine phase of a frame: resumes frame, seconds and condition waits issued before it.
    void RunFramePhase(uint64_t frame, double gameTime, double realTime);
    void RunEndOfFrame();
    void RunFixedStep();

    size_t WaitingCount() const { return frameWaits_.size() + endOfFrame_.size() + fixed_.size(); }

private:
    struct Entry {
        std::shared_ptr<RoutineState> state;
        uint64_t frame = 0;
        double at = 0;
        WaitKind kind = WaitKind::Frame;
        std::function<bool()> condition;
    };
    void Push(std::vector<Entry>& list, RoutineState& s, WaitKind kind, double at, std::function<bool()> c);
    static void Drain(std::vector<Entry>& list, std::vector<Entry>& scratch);

    std::vector<Entry> frameWaits_, frameScratch_;
    std::vector<Entry> endOfFrame_, endScratch_;
    std::vector<Entry> fixed_, fixedScratch_;
    uint64_t currentFrame_ = 0;
};

}  // namespace holdout
