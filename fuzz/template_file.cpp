// Any bytes as a template file, compiled and checked by building it as the game does.
#include "FuzzSupport.h"
#include "platform/authoring/AssetDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    holdout::fuzz::WriteAsset("templates/fuzz/Input.json", holdout::fuzz::Text(data, size));
    holdout::AssetDatabase db(holdout::fuzz::AssetsRoot().string());
    db.GetTemplate("fuzz/Input");
    return 0;
}
