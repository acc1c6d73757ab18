// Any bytes as a scene file, compiled and checked by building it where nothing runs.
#include "FuzzSupport.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/TreeRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    holdout::AssetDatabase db(holdout::fuzz::AssetsRoot().string());
    db.AddScene("FuzzInput", holdout::fuzz::Text(data, size));
    std::string error;
    db.PrepareScene("FuzzInput", error);
    return 0;
}
