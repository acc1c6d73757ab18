// Where images come from: PNG files under the asset folder, a few images drawn in code
// ("builtin:white", "builtin:circle", "builtin:ring", "builtin:softDot", "builtin:softLine",
// "builtin:glowStripe", "builtin:arrow"), and PNG output for screenshots. CPU only: headless runs can load
// images too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/ImageData.h"

namespace holdout {

class Images {
public:
    /// The folder authored paths are relative to: as set, else the asset database's root, else
    /// $HOLDOUT_ASSETS, else "assets".
    static void SetAssetRoot(std::string root);
    static const std::string& AssetRoot();
    /// An authored path made absolute: absolute paths stay, others go under the asset root.
    static std::string Resolve(const std::string& path);

    /// The image for a key ("builtin:circle" or a PNG path such as "textures/arrow.png"), decoded
    /// once and shared. Null (logged once per key) if the file is missing or unreadable.
    static std::shared_ptr<const ImageData> Get(const std::string& key);
    /// Reads a PNG (or any format stb_image knows) as RGBA rows top to bottom.
    static bool Decode(const std::string& file, ImageData& out, std::string& error);
    /// Writes RGBA pixels as PNG. `bottomUp` rows (as OpenGL reads them back) are flipped.
    static bool WritePng(const std::string& file, int width, int height, const uint8_t* rgba, bool bottomUp,
                         std::string& error);
    /// Forgets decoded files (builtins stay); tests that rewrite a PNG use it.
    static void ClearCache();
};

}  // namespace holdout
