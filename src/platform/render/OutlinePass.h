// Draws the outline of every highlighted node: its meshes mark the stencil, then the same meshes,
// grown by the highlight's width, fill in its colour only outside the marks.
#pragma once

#include <vector>

#include "platform/render/FrameContext.h"

namespace holdout {

class MeshRenderer;

class OutlinePass {
public:
    void Draw(FrameContext& ctx);

private:
    std::vector<MeshItem> outlines_;
    std::vector<MeshRenderer*> outlined_;
};

}  // namespace holdout
