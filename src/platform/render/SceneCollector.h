// Walks the live renderables once a frame and sorts what the camera sees into the frame's lists:
// opaque and blended mesh items, shadow casters, and the quads drawn back to front.
#pragma once

#include "platform/render/FrameContext.h"

namespace holdout {

class SceneCollector {
public:
    /// Fills ctx.opaque (sorted by kind, state and mesh), ctx.blended (back to front), ctx.casters
    /// (when `shadowFrustum` is given) and ctx.quadItems, counting visible and culled renderers.
    static void Collect(FrameContext& ctx, const Camera& cam, const Frustum& frustum,
                        const Frustum* shadowFrustum);
};

}  // namespace holdout
