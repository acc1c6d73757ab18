/*
 * Turns an image into textured triangles in its rect's local space. Populate picks the texture and
 * the sprite's UV range, then hands over to one of the shape builders: Simple for one quad, Sliced
 * for up to nine patches, Filled for a bar or a pie. Filled falls back on Simple for a full pie
 * and uses Radial for a partial one. Positions have y up while v runs down, so each builder pairs
 * the bottom edge with v1 and the top edge with v0.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/render/Images.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMeshBuilder.h"

namespace holdout {
namespace {
constexpr float kTwoPi = 2.f * math::Pi;

// Maps a point of the rect to the matching texture point. In a 100 by 100 rect at the origin with
// UVs 0..1, the point (25, 100) gives (0.25, 0). A rect with no width or height takes its left or
// bottom edge instead of dividing by zero.
glm::vec2 UVAt(const Rect& r, float u0, float v0, float u1, float v1, glm::vec2 p) {
    float fx = r.width != 0 ? (p.x - r.x) / r.width : 0.f;
    float fy = r.height != 0 ? (p.y - r.y) / r.height : 0.f;
    // v runs down the image rows while y runs up.
    return {u0 + fx * (u1 - u0), v1 + fy * (v0 - v1)};
}
}  // namespace

void Image::Describe(Schema<Image>& s) {
    s.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component itself
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? amount : std::clamp(amount, 0.f, 1.f);
}

// A sprite 64 pixels wide at 50 pixels per unit prefers 128. The lower bound on pixelsPerUnit
// keeps a zero from dividing. Without a sprite the preferred size is zero, so a layout group that
// controls the size gives the image no room of its own accord.
glm::vec2 Image::PreferredSize() const {
    if (!sprite) return glm::vec2(0.f);
    glm::vec4 px = sprite->PixelRect();
    return glm::vec2(px.z, px.w) * (100.f / std::max(sprite->pixelsPerUnit, 1e-4f));
}

Rect Image::DrawnRect(const Rect& r) const {
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    glm::vec4 px = sprite->PixelRect();
    if (px.z <= 0 || px.w <= 0) return r;
    Rect out = r;
    glm::vec2 pivot(0.5f);
    if (auto* rt = GetRectTransform()) pivot = rt->Pivot();
    float spriteRatio = px.z / px.w;
    // The side that would overflow is cut down and the pivot shares out the gap. A 200 by 100
    // sprite in a 100 by 100 rect is drawn 50 high, and a pivot of 0.5 leaves 25 free below and
    // above.
    if (spriteRatio > r.width / r.height) {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

void Image::Populate(UIMeshBuilder& mesh, const UIDrawContext&) {
    auto* rt = GetRectTransform();
    if (!rt) return;
    std::shared_ptr<const ImageData> texture = sprite ? sprite->Image() : nullptr;
    UVRect uv{0, 0, 1, 1};
    if (texture && texture->width > 0 && texture->height > 0) {
        glm::vec4 px = sprite->PixelRect();
        float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
        // The pixel rect is measured from the image's top, so its y gives v0. A rect at (32, 0)
        // sized 32 by 64 in a 64 by 64 image gives u 0.5..1 and v 0..1.
        uv = {px.x / w, px.y / h, (px.x + px.z) / w, (px.y + px.w) / h};
    } else {
        // With no usable sprite image the plain white texture is tinted by the colour, which draws
        // a flat rect.
        texture = Images::Get("builtin:white");
    }
    if (!texture) return;
    mesh.SetTexture(std::move(texture));
    mesh.SetColor(color);
    Rect r = rt->GetRect();
    switch (type) {
        case Type::Sliced:
            // Slicing gets the full rect, so preserveAspect has no effect on this type.
            Sliced(mesh, r, uv);
            break;
        case Type::Filled:
            Filled(mesh, DrawnRect(r), uv);
            break;
        default:
            Simple(mesh, DrawnRect(r), uv);
            break;
    }
}

void Image::Simple(UIMeshBuilder& mesh, const Rect& r, const UVRect& uv) const {
    glm::vec2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    glm::vec2 uvs[4] = {{uv.u0, uv.v1}, {uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}};
    mesh.AddQuad(corners, uvs);
}

void Image::Sliced(UIMeshBuilder& mesh, const Rect& r, const UVRect& uv) const {
    if (!sprite || sprite->border == glm::vec4(0.f)) {
        Simple(mesh, r, uv);
        return;
    }
    auto texture = sprite->Image();
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    glm::vec4 b = sprite->border;  // left, bottom, right, top in pixels
    // Borders are drawn in canvas units, while the UVs below keep using the raw pixel widths in b.
    glm::vec4 edges = b * (100.f / std::max(sprite->pixelsPerUnit, 1e-4f));
    // Borders wider than the rect shrink together so the corners still meet.
    float sx = edges.x + edges.z > r.width && edges.x + edges.z > 0 ? r.width / (edges.x + edges.z) : 1.f;
    float sy = edges.y + edges.w > r.height && edges.y + edges.w > 0 ? r.height / (edges.y + edges.w) : 1.f;
    // The grid lines run left to right and bottom to top, matching us and vs index by index. With
    // borders of 30 and 30 in a width of 40, sx is 2/3, so both shrink to 20 and the middle column
    // vanishes.
    float xs[4] = {r.x, r.x + edges.x * sx, r.x + r.width - edges.z * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + edges.y * sy, r.y + r.height - edges.w * sy, r.y + r.height};
    float us[4] = {uv.u0, uv.u0 + b.x / tw, uv.u1 - b.z / tw, uv.u1};
    float vs[4] = {uv.v1, uv.v1 - b.y / th, uv.v0 + b.w / th, uv.v0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips patches without area: a side with no border, or a middle squeezed out by the
            // borders.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            glm::vec2 corners[4] = {
                {xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
            glm::vec2 uvs[4] = {
                {us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            mesh.AddQuad(corners, uvs);
        }
}

void Image::Filled(UIMeshBuilder& mesh, const Rect& r, const UVRect& uv) const {
    // fillAmount is a public field and can be set without SetFillAmount, so the range is enforced
    // again here.
    float amount = std::isnan(fillAmount) ? 0.f : std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    if (fillMethod == FillMethod::Radial360) {
        // A full pie is just the rect, so Radial only receives sweeps of less than a whole turn.
        if (amount >= 1.f)
            Simple(mesh, r, uv);
        else
            Radial(mesh, r, uv, amount);
        return;
    }
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * amount;
        // Origin 1 holds the far edge still: at width 100 and amount 0.25 the bar starts 75 in.
        // Other origin values grow from the near edge.
        if (fillOrigin == 1) part.x = r.x + r.width - part.width;
    } else {
        part.height = r.height * amount;
        if (fillOrigin == 1) part.y = r.y + r.height - part.height;
    }
    glm::vec2 corners[4] = {
        part.Min(), {part.x, part.y + part.height}, part.Max(), {part.x + part.width, part.y}};
    glm::vec2 uvs[4];
    // UVs are taken against the full rect, so a partial fill crops the picture instead of
    // squeezing it.
    for (int i = 0; i < 4; ++i) uvs[i] = UVAt(r, uv.u0, uv.v0, uv.u1, uv.v1, corners[i]);
    mesh.AddQuad(corners, uvs);
}

void Image::Radial(UIMeshBuilder& mesh, const Rect& r, const UVRect& uv, float amount) const {
    const glm::vec2 c = r.Center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Start angles for fillOrigin 0 to 3, counted counterclockwise from the right with y up; a
    // clockwise fill therefore steps by a negative dir.
    const float starts[4] = {-0.5f * math::Pi, 0.f, 0.5f * math::Pi, math::Pi};
    const float start = starts[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.f : 1.f;
    const float sweep = amount * kTwoPi;

    // Where a ray from the centre leaves the rect.
    auto edgePoint = [&](float angle) {
        glm::vec2 d(std::cos(angle), std::sin(angle));
        float t = 1e30f;
        // The nearer of the vertical and horizontal sides ends the ray. A direction almost
        // parallel to a side skips it, which avoids dividing by nearly zero.
        if (std::abs(d.x) > 1e-6f) t = std::min(t, hw / std::abs(d.x));
        if (std::abs(d.y) > 1e-6f) t = std::min(t, hh / std::abs(d.y));
        return c + d * t;
    };

    // The pie's outline: the start edge point, the corners it sweeps past, the end edge point.
    glm::vec2 outline[6];
    // Six slots are enough for the start point, four corners and the end point.
    int n = 0;
    outline[n++] = edgePoint(start);
    struct Corner {
        float along;
        glm::vec2 p;
    } corners[4];
    const glm::vec2 offsets[4] = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (int i = 0; i < 4; ++i) {
        float angle = std::atan2(offsets[i].y, offsets[i].x);
        // How far the sweep travels to reach this corner, in 0 to a full turn. The two added turns
        // keep the value positive, because fmod keeps the sign of its input. In a square, going
        // clockwise from the bottom, the bottom-left corner is at 45 degrees and the top-left at
        // 135.
        float along = std::fmod(dir * (angle - start) + 2.f * kTwoPi, kTwoPi);
        corners[i] = {along, c + offsets[i]};
    }
    std::sort(std::begin(corners), std::end(corners),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });
    // Corners must be added in sweep order for the fan to follow the outline. At amount 0.5 in
    // that square, the outline is bottom middle, bottom-left, top-left, top middle. The strict
    // comparisons keep out a corner that coincides with an end of the sweep.
    for (const Corner& k : corners)
        if (k.along > 0.f && k.along < sweep) outline[n++] = k.p;
    outline[n++] = edgePoint(start + dir * sweep);

    auto vertex = [&](glm::vec2 p) { return mesh.AddVertex(p, UVAt(r, uv.u0, uv.v0, uv.u1, uv.v1, p)); };
    // A fan around the centre: n outline points make n - 1 triangles, sharing their vertices.
    uint32_t centre = vertex(c);
    uint32_t previous = vertex(outline[0]);
    for (int i = 1; i < n; ++i) {
        uint32_t next = vertex(outline[i]);
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

}  // namespace holdout
