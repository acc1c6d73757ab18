// The local clock's readings of a recorded session. Recording, it notes every reading (whoever
// reads the clock: the reminders' rotation date, a stored quit time...) with its frame and lets
// the reading through. Replaying, it answers each reading with the recorded one of the same rank,
// so the replay sees the times the session saw, whatever the clock says now.
#pragma once

#include <cstddef>
#include <vector>

#include "app/Recording.h"
#include "platform/device/LocalClock.h"

namespace holdout {

class ClockTape : public LocalClockTap {
public:
    /// Notes readings.
    ClockTape() = default;
    /// Hands back `readings` in order; past their end, the clock's own reading (said once).
    explicit ClockTape(std::vector<RecordedClockReading> readings)
        : readings_(std::move(readings)), replaying_(true) {}

    int64_t Read(int64_t reading) override;
    const std::vector<RecordedClockReading>& Readings() const { return readings_; }

private:
    std::vector<RecordedClockReading> readings_;
    bool replaying_ = false;
    size_t next_ = 0;
    bool saidOffTape_ = false;
};

}  // namespace holdout
