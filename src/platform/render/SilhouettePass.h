// Draws the hidden parts of every silhouetted node: its meshes first mark the stencil where they
// are in plain view, then the same meshes fill in the silhouette's colour only where the depth
// buffer holds something nearer and no mark is (so a character's arm behind its own body stays
// unseen). A node that nothing opaque can cover this frame costs no draw at all.
#pragma once

#include <vector>

#include "platform/render/FrameContext.h"

namespace holdout {

class MeshRenderer;

class SilhouettePass {
public:
    void Draw(FrameContext& ctx);

private:
    /// Whether an opaque item of the frame other than the silhouetted meshes (owners_) lies on
    /// the line from the camera to the box around them.
    bool Covered(const FrameContext& ctx, const Bounds& around) const;

    std::vector<MeshItem> items_;
    std::vector<MeshRenderer*> found_;
    std::vector<const void*> owners_;
};

}  // namespace holdout
