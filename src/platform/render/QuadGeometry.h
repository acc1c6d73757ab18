// Builds the camera-independent and camera-facing quads the renderer streams every frame: sprites,
// 3D text, line ribbons and billboards, as TriangleVertex lists. CPU only.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/TriangleDrawList.h"

namespace holdout {

class SpriteRenderer;

glm::u8vec4 ToBytes(const glm::vec4& color);

/// A quad with corners a (uv0), b, c, d (uv1 diagonal from uv0) in order around it.
void AppendQuad(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const glm::vec3& a,
                const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec2& uvA,
                const glm::vec2& uvC, const glm::u8vec4& color);

/// A sprite's quad (or nine, sliced) in the node's x-y plane carried by `model`.
void AppendSprite(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const SpriteRenderer& sprite,
                  const glm::mat4& model, const glm::vec4& color);

/// Glyph quads in a node's x-y plane carried by `model`.
void AppendGlyphs(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx,
                  const std::vector<GlyphQuad>& glyphs, const glm::mat4& model, const glm::vec4& color);

struct RibbonStyle {
    float startWidth = 0.1f, endWidth = 0.1f;
    glm::vec4 startColor{1.f}, endColor{1.f};
    bool loop = false;
    /// u runs 0..1 over the whole line, or repeats every width when tiled.
    bool tile = false;
    /// Zero: the ribbon turns to face `eye`; otherwise it lies across this normal.
    glm::vec3 fixedNormal{0.f};
};

/// A ribbon along world points; u along the line, v across (0 on one edge, 1 on the other).
void AppendRibbon(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const glm::vec3* points,
                  size_t count, const RibbonStyle& style, const glm::vec3& eye);

/// A camera-facing square of side `size` centred on `centre`.
void AppendBillboard(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const glm::vec3& centre,
                     float size, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                     const glm::u8vec4& color);

}  // namespace holdout
