#include "app/ClockTape.h"

#include "platform/log/Log.h"
#include "platform/scene/Time.h"

namespace holdout {

int64_t ClockTape::Read(int64_t reading) {
    const auto frame = static_cast<long long>(Time::FrameCount());
    if (!replaying_) {
        readings_.push_back({frame, reading});
        return reading;
    }
    if (next_ < readings_.size()) {
        const RecordedClockReading& recorded = readings_[next_++];
        // A reading in another frame than the recording's means the replay has left its course;
        // the state hashes say where.
        if (recorded.frame != frame && !saidOffTape_) {
            saidOffTape_ = true;
            Log::Info("replay: the local clock is read in frame ", frame, ", the recording read it in frame ",
                      recorded.frame);
        }
        return recorded.localSeconds;
    }
    if (!saidOffTape_) {
        saidOffTape_ = true;
        Log::Info("replay: the local clock is read more often than in the recording; the clock answers");
    }
    return reading;
}

}  // namespace holdout
