/*
 * Turns sprites, glyphs, ribbons and billboards into vertices and indices appended to lists the
 * caller owns. Flat shapes pass through LocalRect, which carries a rectangle by the model matrix,
 * and then AppendQuad; billboards call AppendQuad directly, and ribbons write their own strip.
 * Indices are offset by the vertices already present, so many shapes can share one pair of lists.
 * Input with nothing to draw leaves both lists as they were.
 */
#include "platform/render/QuadGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteRenderer.h"

namespace holdout {

glm::u8vec4 ToBytes(const glm::vec4& c) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut to 255.
    glm::vec4 k = glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f;
    return glm::u8vec4(static_cast<uint8_t>(k.r), static_cast<uint8_t>(k.g), static_cast<uint8_t>(k.b),
                       static_cast<uint8_t>(k.a));
}

void AppendQuad(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const glm::vec3& a,
                const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec2& uvA,
                const glm::vec2& uvC, const glm::u8vec4& color) {
    // Taken before the vertices go in. With 8 vertices present the quad's indices are 8, 9, 10 and
    // 8, 10, 11, sharing the diagonal a to c.
    uint32_t base = static_cast<uint32_t>(v.size());
    v.push_back({a, uvA, color});
    v.push_back({b, glm::vec2(uvC.x, uvA.y), color});
    v.push_back({c, uvC, color});
    v.push_back({d, glm::vec2(uvA.x, uvC.y), color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
}

namespace {
// A local-plane rectangle (x0..x1, y0..y1) with image uvs (u0, v0) at the top-left.
void LocalRect(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const glm::mat4& m, float x0,
               float y0, float x1, float y1, glm::vec2 uvBottomLeft, glm::vec2 uvTopRight,
               const glm::u8vec4& color) {
    auto P = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.f, 1.f)); };
    AppendQuad(v, idx, P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1), uvBottomLeft, uvTopRight, color);
}
}  // namespace

void AppendSprite(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const SpriteRenderer& s,
                  const glm::mat4& model, const glm::vec4& color) {
    if (!s.sprite) return;
    auto image = s.sprite->Image();
    if (!image) return;
    glm::vec2 size = s.DrawSize();
    glm::vec4 r = s.sprite->PixelRect();
    float iw = static_cast<float>(image->width), ih = static_cast<float>(image->height);
    // Image rows run downward, so the sprite's bottom edge is the larger v.
    float u0 = r.x / iw, u1 = (r.x + r.z) / iw;
    // A pixel rect of x 0, y 16, width 64, height 32 in a 128 by 64 image gives u 0 to 0.5, vTop
    // 0.25 and vBottom 0.75.
    float vTop = r.y / ih, vBottom = (r.y + r.w) / ih;
    // Flipping swaps the image coordinates and leaves the corners in place, so the winding does
    // not change.
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(vTop, vBottom);
    glm::u8vec4 c = ToBytes(color);
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const glm::vec4 b = s.sprite->border;
    if (s.drawMode != SpriteRenderer::DrawMode::Sliced || b == glm::vec4(0.f)) {
        LocalRect(v, idx, model, -hx, -hy, hx, hy, {u0, vBottom}, {u1, vTop}, c);
        return;
    }
    // Nine pieces: borders keep their world size (pixels / pixelsPerUnit), the middle stretches.
    float ppu = std::max(s.sprite->pixelsPerUnit, 1e-4f);
    // A border takes at most half the sprite, so opposite borders never cross. With 16 pixels at
    // 32 per unit it is 0.5 wide; on a sprite 0.6 wide it is held to 0.3 and the middle column
    // vanishes.
    float xs[4] = {-hx, -hx + std::min(b.x / ppu, hx), hx - std::min(b.z / ppu, hx), hx};
    float ys[4] = {-hy, -hy + std::min(b.y / ppu, hy), hy - std::min(b.w / ppu, hy), hy};
    float du = (u1 - u0), dv = (vTop - vBottom);
    // The image cuts use the full border even where the drawn border was held back, so its picture
    // is squeezed, not cropped.
    float us[4] = {u0, u0 + du * (b.x / r.z), u1 - du * (b.z / r.z), u1};
    float vs[4] = {vBottom, vBottom + dv * (b.y / r.w), vTop - dv * (b.w / r.w), vTop};
    // Pieces without width or height are skipped, such as the column of a zero border.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                LocalRect(v, idx, model, xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j]},
                          {us[i + 1], vs[j + 1]}, c);
}

void AppendGlyphs(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx,
                  const std::vector<GlyphQuad>& glyphs, const glm::mat4& model, const glm::vec4& color) {
    glm::u8vec4 c = ToBytes(color);
    for (const GlyphQuad& g : glyphs)
        LocalRect(v, idx, model, g.min.x, g.min.y, g.max.x, g.max.y, g.uvMin, g.uvMax, c);
}

void AppendRibbon(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const glm::vec3* points,
                  size_t count, const RibbonStyle& style, const glm::vec3& eye) {
    if (count < 2) return;
    // A loop visits its first point again at the end: 4 points give n = 5, hence 10 vertices and 4
    // segments.
    const size_t n = style.loop ? count + 1 : count;
    auto P = [&](size_t i) { return points[i % count]; };
    float total = 0.f;
    for (size_t i = 1; i < n; ++i) total += glm::length(P(i) - P(i - 1));
    // Points that all coincide have no direction, and along / total below would divide by zero.
    if (total <= 1e-6f) return;
    uint32_t base = static_cast<uint32_t>(v.size());
    float along = 0.f;
    glm::vec3 lastSide(1, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += glm::length(P(i) - P(i - 1));
        glm::vec3 prev = i > 0 ? P(i - 1) : P(i);
        glm::vec3 next = i + 1 < n ? P(i + 1) : P(i);
        if (style.loop && i == 0) prev = P(count - 1);
        // Inner points take the direction between their two neighbours, which evens out the bend;
        // the ends of an open line have one segment to go by.
        glm::vec3 tangent = next - prev;
        float tl = glm::length(tangent);
        tangent = tl > 1e-6f ? tangent / tl : glm::vec3(0, 0, 1);
        glm::vec3 normal = style.fixedNormal != glm::vec3(0.f) ? style.fixedNormal : P(i) - eye;
        glm::vec3 side = glm::cross(tangent, normal);
        float sl = glm::length(side);
        // The cross product vanishes when the line runs along the normal, as when seen end-on.
        // Reusing the last side keeps the ribbon from twisting there.
        side = sl > 1e-6f ? side / sl : lastSide;
        lastSide = side;
        float t = along / total;
        float w = style.startWidth + (style.endWidth - style.startWidth) * t;
        glm::u8vec4 c = ToBytes(style.startColor + (style.endColor - style.startColor) * t);
        // Tiled u counts lengths of the larger end width: 2 units along a ribbon 0.5 wide gives u
        // = 4, which needs a repeating sampler.
        float u = style.tile ? along / std::max(std::max(style.startWidth, style.endWidth), 1e-4f) : t;
        v.push_back({P(i) - side * (w * 0.5f), glm::vec2(u, 1.f), c});
        v.push_back({P(i) + side * (w * 0.5f), glm::vec2(u, 0.f), c});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Each point owns two vertices, so segment i joins a and a + 1 to a + 2 and a + 3 of the
        // next point.
        uint32_t a = base + i * 2;
        for (uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) idx.push_back(k);
    }
}

void AppendBillboard(std::vector<TriangleVertex>& v, std::vector<uint32_t>& idx, const glm::vec3& centre,
                     float size, const glm::vec3& right, const glm::vec3& up, const glm::u8vec4& color) {
    // right and up must be unit length for the square to have side `size`.
    glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
    AppendQuad(v, idx, centre - r - u, centre + r - u, centre + r + u, centre - r + u, {0.f, 1.f}, {1.f, 0.f},
               color);
}

}  // namespace holdout
