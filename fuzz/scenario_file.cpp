// Any bytes as a scenario file: a scenario, or a refusal that says why; never a crash or a hang.
#include "FuzzSupport.h"
#include "app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    const holdout::ScenarioResult result =
        holdout::ParseScenario(holdout::fuzz::Text(data, size), "fuzz.json");
    if (!result.scenario && result.error.empty()) __builtin_trap();
    return 0;
}
