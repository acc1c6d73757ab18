// What the renderer did in its last frame: the figures benchmarks and tests read.
#pragma once

namespace holdout {

struct RenderStats {
    /// Every draw call, shadow and screen passes included.
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    /// Mesh instances drawn (a shape drawn with two materials counts twice).
    int instances = 0;
    int triangles = 0;
    /// Renderers inside the view, and those skipped for being outside it.
    int visibleRenderers = 0;
    int culledRenderers = 0;
};

}  // namespace holdout
