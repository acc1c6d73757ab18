// Projects each live decal onto the opaque meshes its box overlaps, drawn over them with a polygon
// offset and alpha blending after the opaque pass.
#pragma once

#include <vector>

#include "platform/render/FrameContext.h"

namespace holdout {

class DecalPass {
public:
    /// Reads the frame's opaque list; does nothing without decals or opaque meshes.
    void Draw(FrameContext& ctx);

private:
    std::vector<MeshItem> receivers_;
};

}  // namespace holdout
