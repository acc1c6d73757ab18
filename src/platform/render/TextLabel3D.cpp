/*
 * Lays out a label's text on demand and derives its bounds from the result. Glyphs, LocalRect and,
 * through it, WorldBounds go through Refresh, so fields can be changed freely without telling the
 * label.
 */
#include "platform/render/TextLabel3D.h"

#include "platform/render/EnumNames.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {
constexpr EnumName<TextAlignment> kAlignments[] = {
    {TextAlignment::Left, "left"}, {TextAlignment::Center, "center"}, {TextAlignment::Right, "right"}};
constexpr EnumName<TextAnchor> kAnchors[] = {
    {TextAnchor::Top, "top"}, {TextAnchor::Middle, "middle"}, {TextAnchor::Bottom, "bottom"}};
}  // namespace

void TextLabel3D::Describe(Schema<TextLabel3D>& s) {
    s.Base<Renderable>()
        .Field("text", &TextLabel3D::text)
        .Field("size", &TextLabel3D::size)
        .Field("color", &TextLabel3D::color)
        .Field("lineSpacing", &TextLabel3D::lineSpacing)
        .Custom("alignment",
                [](TextLabel3D& t, const Json& v, LoadContext& ctx, const std::string& path) {
                    ReadEnumName(t.alignment, kAlignments, v, ctx, path);
                })
        .Custom("anchor", [](TextLabel3D& t, const Json& v, LoadContext& ctx, const std::string& path) {
            ReadEnumName(t.anchor, kAnchors, v, ctx, path);
        });
}

void TextLabel3D::Refresh() const {
    // Color is not compared because it plays no part in the layout. The remembered size starts at
    // -1, so a label of ordinary size is laid out on first use even when its text is empty. A new
    // layout setting must be compared here and stored below, or changing it would leave old
    // glyphs.
    if (laidOut_ == text && laidSize_ == size && laidSpacing_ == lineSpacing && laidAlignment_ == alignment &&
        laidAnchor_ == anchor)
        return;
    laidOut_ = text;
    laidSize_ = size;
    laidSpacing_ = lineSpacing;
    laidAlignment_ = alignment;
    laidAnchor_ = anchor;
    rect_ = FontAtlas::Default().Layout(text, size, alignment, anchor, glyphs_, lineSpacing);
}

const std::vector<GlyphQuad>& TextLabel3D::Glyphs() const {
    Refresh();
    return glyphs_;
}

glm::vec4 TextLabel3D::LocalRect() const {
    Refresh();
    return rect_;
}

Bounds TextLabel3D::WorldBounds() const {
    const Node* n = GetNode();
    if (!n) return Bounds();
    glm::vec4 r = LocalRect();
    // Turns a corner and size into a centre and size: (-1, 0, 4, 2) has its centre at (1, 1).
    return Bounds(glm::vec3(r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.f), glm::vec3(r.z, r.w, 0.f))
        .Transformed(n->LocalToWorld());
}

}  // namespace holdout
