// Any bytes as a recording: a recording, or a refusal that says why; a recording that was read is
// written back as text that reads again.
#include "FuzzSupport.h"
#include "app/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    const holdout::RecordingResult result =
        holdout::ParseRecording(holdout::fuzz::Text(data, size), "fuzz.json");
    if (!result.recording) {
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    const holdout::RecordingResult again =
        holdout::ParseRecording(holdout::RecordingToText(*result.recording), "fuzz.json");
    if (!again.recording) __builtin_trap();
    return 0;
}
