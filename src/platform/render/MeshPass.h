// Draws a sorted list of mesh items with their materials' programs, blend modes and textures, one
// instanced call per run of equal mesh and state. The opaque and the blended lists both go through it.
#pragma once

#include <vector>

#include "platform/render/FrameContext.h"

namespace holdout {

class MeshPass {
public:
    static void Draw(FrameContext& ctx, const std::vector<MeshItem>& items);
};

}  // namespace holdout
