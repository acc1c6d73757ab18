// Any bytes as a data asset file.
#include "FuzzSupport.h"
#include "platform/authoring/AssetDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    holdout::fuzz::Setup();
    holdout::fuzz::WriteAsset("data/fuzz/Input.json", holdout::fuzz::Text(data, size));
    holdout::AssetDatabase db(holdout::fuzz::AssetsRoot().string());
    // The result is ignored: a broken file may be refused, and only a crash or a hang counts.
    db.Load("fuzz/Input");
    return 0;
}
