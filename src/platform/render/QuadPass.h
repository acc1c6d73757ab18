// Streams the frame's camera-facing geometry (sprites, 3D text, lines, lightning, particles) back to
// front through the quad programs, and draws triangle lists (world-space panels, the screen UI).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/FrameContext.h"
#include "platform/render/TriangleDrawList.h"

namespace holdout {

class Renderable;

class QuadPass {
public:
    QuadPass();
    ~QuadPass();
    QuadPass(const QuadPass&) = delete;
    QuadPass& operator=(const QuadPass&) = delete;

    /// Sorts the frame's quad items back to front, builds their triangles and draws them blended.
    void Draw(FrameContext& ctx);
    /// Draws a triangle list; world commands only when the frame has a camera.
    void DrawList(FrameContext& ctx, const TriangleDrawList& list);

private:
    struct QuadRun {
        unsigned texture;
        bool clamp;
        bool additive;
        glm::vec4 st;
        uint32_t first, count;
    };

    void Build(FrameContext& ctx);
    void PushRun(unsigned texture, bool clamp, bool additive, const glm::vec4& st, uint32_t first);
    void DrawRuns(FrameContext& ctx, const glm::mat4& vp, bool screen,
                  const std::vector<TriangleVertex>& vertices, const std::vector<uint32_t>& indices);
    static glm::vec4 Tint(const Renderable* r);

    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    // Per-frame scratch, kept to avoid allocating in a steady frame.
    std::vector<QuadRun> runs_;
    std::vector<TriangleVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<glm::vec3> points_;
    std::vector<size_t> ends_;
    std::vector<float> alphas_;
};

}  // namespace holdout
