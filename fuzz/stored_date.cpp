// Any bytes as a stored date and time ("2026-12-25 18:30:00"): read or refused, never a crash; a date
// that was read is written back as text that reads to the same moment.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/device/LocalClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    int64_t seconds = 0;
    if (!holdout::LocalClock::Parse(holdout::fuzz::Text(data, size), seconds)) return 0;
    int64_t again = 0;
    if (!holdout::LocalClock::Parse(holdout::LocalClock::Format(seconds), again) || again != seconds)
        __builtin_trap();
    return 0;
}
