// A CPU-side RGBA image: what the UI toolkit paints into and the renderer uploads as a texture.
#pragma once

#include <cstdint>
#include <vector>

namespace holdout {

struct ImageData {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, rows top to bottom, straight (not premultiplied) alpha.
    std::vector<uint8_t> rgba;
    /// Bump after changing the pixels: the renderer re-uploads a texture whose version moved.
    uint64_t version = 0;
};

}  // namespace holdout
