/*
 * Turns a UTF-8 string into positioned glyph boxes and then into textured quads. Bytes are decoded
 * to codepoints, split into lines held as codepoint ranges, and placed by Layout, which keeps its
 * result until one of its inputs changes. Populate picks the raster size, lays out, collects atlas
 * coordinates and emits quads last, since looking up a glyph can replace the atlas. PreferredSize
 * shares the decoding and line splitting but leaves wrapping off.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIMeshBuilder.h"

namespace holdout {
namespace {

// The lead byte gives the number of continuation bytes, each adding six bits: E2 82 AC goes
// through 0x2 and 0x82 to 0x20AC. A malformed or cut-off sequence yields U+FFFD and advances one
// byte, so the bytes after it are examined again.
void DecodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
}

struct Line {
    size_t begin, end;  // codepoint range, trailing spaces excluded
    float width;
};

/// Width of codepoints [begin, end) laid side by side with kerning.
float Measure(const UIFont& font, const std::vector<uint32_t>& cps, size_t begin, size_t end, float size) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        w += font.Advance(cps[i], size);
        if (i + 1 < end) w += font.Kerning(cps[i], cps[i + 1], size);
    }
    return w;
}

/// Splits into lines at newlines, and at spaces where a line would pass maxWidth (a word longer
/// than the line stays whole).
void BreakLines(const UIFont& font, const std::vector<uint32_t>& cps, float size, float maxWidth, bool wrap,
                std::vector<Line>& lines) {
    lines.clear();
    size_t lineStart = 0;
    size_t i = 0;
    auto trimmedEnd = [&](size_t end) {
        while (end > lineStart && cps[end - 1] == ' ') --end;
        return end;
    };
    // i runs one past the last codepoint so that the end closes a line just as a newline does.
    // Empty input therefore gives one empty line, and a trailing newline adds one.
    while (i <= cps.size()) {
        if (i == cps.size() || cps[i] == '\n') {
            size_t end = trimmedEnd(i);
            lines.push_back({lineStart, end, Measure(font, cps, lineStart, end, size)});
            lineStart = ++i;
            continue;
        }
        // Wrapping is decided once per word, with i on its first codepoint. For maxWidth 100,
        // words of 60 and 50 with a space of 10 measure 120, so the first word becomes a line and
        // the next line starts at i, dropping the space.
        if (wrap && cps[i] != ' ') {
            size_t wordEnd = i;
            while (wordEnd < cps.size() && cps[wordEnd] != ' ' && cps[wordEnd] != '\n') ++wordEnd;
            float width = Measure(font, cps, lineStart, wordEnd, size);
            size_t before = trimmedEnd(i);
            // When nothing but spaces precedes the word, before equals lineStart, and breaking
            // there would only add an empty line.
            if (width > maxWidth && before > lineStart) {
                lines.push_back({lineStart, before, Measure(font, cps, lineStart, before, size)});
                lineStart = i;
            }
            i = wordEnd;
            continue;
        }
        ++i;
    }
}

}  // namespace

void Text::Describe(Schema<Text>& s) {
    s.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

UIFont* Text::ResolvedFont() const {
    return font ? font : UIFont::Default();
}

const std::vector<Text::Glyph>& Text::Layout(int pixelSize) {
    UIFont* f = ResolvedFont();
    auto* rt = GetRectTransform();
    // The inputs include public fields that change without notice, so all of them are compared on
    // each call.
    LayoutKey key{text, fontSize, lineSpacing, pixelSize, alignment, wrap, rt ? rt->GetRect() : Rect{}, f};
    if (laidOut_ && key == key_) return glyphs_;
    key_ = key;
    laidOut_ = true;
    glyphs_.clear();
    if (!f || pixelSize <= 0 || text.empty()) return glyphs_;

    static thread_local std::vector<uint32_t> cps;
    static thread_local std::vector<Line> lines;
    DecodeUtf8(text, cps);
    const Rect& r = key.rect;
    BreakLines(*f, cps, fontSize, r.width, wrap, lines);

    const float lineHeight = f->LineHeight(fontSize) * lineSpacing;
    const float ascent = f->Ascent(fontSize);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const glm::vec2 align = AnchorFractions(alignment);
    // y points up. With r.y 0, a height of 100 and a block of 40, top is 100, 70 or 40 for upper,
    // middle and lower alignment.
    const float top = r.y + r.height - (r.height - blockHeight) * align.y;
    // Glyph boxes come in raster pixels; k takes them to canvas units.
    const float k = fontSize / static_cast<float>(pixelSize);

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float pen = r.x + (r.width - line.width) * align.x;
        float baseline = top - ascent - lineHeight * static_cast<float>(li);
        for (size_t i = line.begin; i < line.end; ++i) {
            uint32_t cp = cps[i];
            UIFont::Box b = f->GlyphBox(cp, pixelSize);
            if (!b.Empty()) {
                // The box counts y downwards from the baseline, so y1 is the lower edge. With k
                // 0.5, y0 -40 and y1 2, the quad starts 1 below the baseline and is 21 high.
                Rect q{pen + b.x0 * k, baseline - b.y1 * k, (b.x1 - b.x0) * k, (b.y1 - b.y0) * k};
                glyphs_.push_back({cp, q});
            }
            // Advance and kerning must be summed as in Measure, or aligned lines would not match
            // their measured width. Using fontSize keeps pen positions independent of pixelSize.
            pen += f->Advance(cp, fontSize);
            if (i + 1 < line.end) pen += f->Kerning(cp, cps[i + 1], fontSize);
        }
    }
    return glyphs_;
}

glm::vec2 Text::PreferredSize() const {
    UIFont* f = ResolvedFont();
    if (!f || text.empty()) return glm::vec2(0.f);
    std::vector<uint32_t> cps;
    std::vector<Line> lines;
    DecodeUtf8(text, cps);
    BreakLines(*f, cps, fontSize, 0.f, false, lines);
    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    return {width, f->LineHeight(fontSize) * lineSpacing * static_cast<float>(lines.size())};
}

void Text::Populate(UIMeshBuilder& mesh, const UIDrawContext& context) {
    UIFont* f = ResolvedFont();
    if (!f || text.empty() || color.a <= 0.f) return;
    // A font size of 32 at 1.5 pixels per unit is rasterised at 48. Outside 4 to 255 the raster
    // size stops following, and Layout's k still gives the quads their full canvas size.
    int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * context.pixelsPerUnit)), 4, 255);
    const auto& glyphs = Layout(pixelSize);
    // Rasterise everything first: a growing atlas moves every texture coordinate.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Creating the very first atlas moves the generation too, so that case takes a second
        // pass, which finds the glyphs already cached.
        uint64_t generation = UIFont::AtlasGeneration();
        uvs_.resize(glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (!f->GlyphUV(glyphs[i].codepoint, pixelSize, uvs_[i])) uvs_[i] = glm::vec4(0.f);
        if (generation == UIFont::AtlasGeneration()) break;
    }
    // Fetched only after the lookups, because a rebuild replaces the image object. It is null
    // while the font has placed no glyph with pixels, as with a text of spaces.
    auto atlas = f->Atlas();
    if (!atlas) return;
    mesh.SetTexture(atlas);
    mesh.SetColor(color);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const glm::vec4& uv = uvs_[i];
        if (uv.z <= uv.x) continue;
        const Rect& q = glyphs[i].quad;
        glm::vec2 corners[4] = {q.Min(), {q.x, q.y + q.height}, q.Max(), {q.x + q.width, q.y}};
        // v grows down the image, so the bottom corners take uv.w.
        glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
        mesh.AddQuad(corners, uvs);
    }
}

}  // namespace holdout
