// What the renderer did in its last frame: the figures benchmarks and tests read.
#pragma once

namespace holdout {

struct RenderStats {
    /// Every draw call, shadow and screen passes included.
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    /// Of those, the calls of the blended quads in the world (sprites, labels, lines, particles)
    /// and of the triangle lists (the HUD and world-space canvases).
    int quadDrawCalls = 0;
    int listDrawCalls = 0;
    /// Mesh instances drawn (a shape drawn with two materials counts twice).
    int instances = 0;
    int triangles = 0;
    /// Renderers inside the view, and those skipped for being outside it.
    int visibleRenderers = 0;
    int culledRenderers = 0;
    /// CPU milliseconds the renderer spent deciding what to draw (culling, batching, sorting,
    /// packing instance data and quads), without the GL calls and whatever the driver does in them.
    double buildMs = 0.0;
};

}  // namespace holdout
