// Any bytes as authored JSON text: parsed or refused with a message, never a crash or a hang.
#include "FuzzSupport.h"
#include "platform/authoring/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    holdout::Json doc;
    std::string error;
    if (!holdout::ParseJsonText(holdout::fuzz::Text(data, size), "fuzz.json", doc, error) && error.empty())
        __builtin_trap();  // a refusal always says why
    return 0;
}
