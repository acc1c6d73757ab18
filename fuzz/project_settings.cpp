// Any bytes as project.json.
#include "FuzzSupport.h"
#include "platform/authoring/JsonFile.h"
#include "platform/authoring/ProjectSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    holdout::Json doc;
    std::string error;
    // Text that is not JSON stops here and its message is dropped, so the settings parser only
    // ever sees a parsed document.
    if (!holdout::ParseJsonText(holdout::fuzz::Text(data, size), "project.json", doc, error)) return 0;
    holdout::ProjectSettings settings;
    settings.Parse(doc, "project.json", error);
    return 0;
}
