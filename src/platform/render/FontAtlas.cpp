/*
 * Bakes a TrueType font into one square image and lays text out as textured quads cut from it.
 * Load packs the glyphs, stores their boxes and advances, and keeps the font bytes for kerning
 * lookups. LineWidth and Layout walk text with the same decoding, fallback, kerning and advances,
 * so they have to change together or centred and right-aligned lines drift. Glyph metrics stay in
 * baked pixels until multiplied by size / pixelHeight_.
 */
#include "platform/render/FontAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/render/Images.h"

namespace holdout {

struct FontAtlas::FontInfoHolder {
    stbtt_fontinfo info;
};

namespace {

constexpr int kAtlasSize = 1024;

// Decodes one UTF-8 sequence; malformed bytes read as U+FFFD and advance by one.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // A continuation byte (0x80 to 0xBF) cannot start a sequence and gets -1. For E2 82 AC, extra
    // is 2 and the mask 0x0F keeps 2; two shifts of six bits then give 0x20AC.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed, so it is read next as a start of its own: E2 82 41
        // gives U+FFFD and then 'A'.
        if ((d & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (d & 0x3F);
        ++i;
    }
    return cp;
}

}  // namespace

FontAtlas& FontAtlas::Default() {
    // Built once, on first use. If both files fail, the glyph list stays empty, which makes
    // LineWidth return 0 and Layout produce no quads.
    static FontAtlas atlas = [] {
        FontAtlas a;
        std::string error;
        if (!a.Load(Images::Resolve("fonts/DejaVuSans.ttf"), error) &&
            !a.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error))
            Log::Error("font: ", error, "; text will not show");
        return a;
    }();
    return atlas;
}

// Members are written only after the last failure return, so a failed load leaves the atlas as it
// was.
bool FontAtlas::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto holder = std::make_shared<FontInfoHolder>();
    // The empty test comes first because the font calls read from the data.
    if (data.empty() ||
        !stbtt_InitFont(&holder->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = file + " is not a TrueType font";
        return false;
    }

    // Printable ASCII, Latin-1, and the few symbols the game's labels use.
    static const int kExtra[] = {0x2022, 0x2026, 0x2013, 0x2014, 0x2190, 0x2191,
                                 0x2192, 0x2193, 0x2713, 0x20AC, 0x2605};
    stbtt_packedchar ascii[95], latin[96], extra[std::size(kExtra)];
    stbtt_pack_range ranges[3] = {};
    ranges[0].font_size = pixelHeight_;
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = 95;
    ranges[0].chardata_for_range = ascii;
    ranges[1].font_size = pixelHeight_;
    ranges[1].first_unicode_codepoint_in_range = 160;
    ranges[1].num_chars = 96;
    ranges[1].chardata_for_range = latin;
    ranges[2].font_size = pixelHeight_;
    ranges[2].array_of_unicode_codepoints = const_cast<int*>(kExtra);
    ranges[2].num_chars = static_cast<int>(std::size(kExtra));
    ranges[2].chardata_for_range = extra;

    std::vector<uint8_t> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    // The padding of 2 keeps blank pixels between glyphs, so filtered sampling does not pick up a
    // neighbour.
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        error = "cannot start packing " + file;
        return false;
    }
    int packed = stbtt_PackFontRanges(&pack, data.data(), 0, ranges, 3);
    stbtt_PackEnd(&pack);
    if (!packed) Log::Warning("font: some glyphs of ", file, " did not fit the atlas");

    std::vector<Glyph> glyphs;
    auto take = [&](stbtt_packedchar* chars, int count, auto codepointOf) {
        for (int i = 0; i < count; ++i) {
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            // Starting from a pen at 0, the call leaves the advance in x, and the quad is relative
            // to the baseline with y down. The last 0 turns off rounding to whole pixels.
            stbtt_GetPackedQuad(chars, kAtlasSize, kAtlasSize, i, &x, &y, &q, 0);
            Glyph g;
            g.codepoint = codepointOf(i);
            g.x0 = q.x0;
            g.y0 = q.y0;
            g.x1 = q.x1;
            g.y1 = q.y1;
            g.u0 = q.s0;
            g.v0 = q.t0;
            g.u1 = q.s1;
            g.v1 = q.t1;
            g.advance = x;
            glyphs.push_back(g);
        }
    };
    take(ascii, 95, [](int i) { return static_cast<uint32_t>(32 + i); });
    take(latin, 96, [](int i) { return static_cast<uint32_t>(160 + i); });
    take(extra, static_cast<int>(std::size(kExtra)), [](int i) { return static_cast<uint32_t>(kExtra[i]); });
    // Find's binary search needs this order.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });

    auto image = std::make_shared<ImageData>();
    image->width = kAtlasSize;
    image->height = kAtlasSize;
    image->rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        // White with coverage in alpha lets a tint alone decide the text colour.
        image->rgba[i * 4 + 0] = image->rgba[i * 4 + 1] = image->rgba[i * 4 + 2] = 255;
        image->rgba[i * 4 + 3] = coverage[i];
    }
    image->version = 1;

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&holder->info, &ascent, &descent, &gap);
    scale_ = stbtt_ScaleForPixelHeight(&holder->info, pixelHeight_);
    // The font's descent is normally negative, which is why heights are computed as ascent minus
    // descent.
    ascent_ = ascent * scale_;
    descent_ = descent * scale_;
    lineGap_ = gap * scale_;

    fontData_ = std::move(data);
    // stbtt_fontinfo points into the font bytes, which now live in fontData_.
    stbtt_InitFont(&holder->info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0));
    info_ = holder;
    glyphs_ = std::move(glyphs);
    image_ = image;
    return true;
}

// The pointer leads into glyphs_ and is good only until the next Load.
const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    return it != glyphs_.end() && it->codepoint == codepoint ? &*it : nullptr;
}

float FontAtlas::LineWidth(std::string_view line, float size) const {
    if (glyphs_.empty()) return 0.f;
    float k = size / pixelHeight_;
    float pen = 0.f;
    uint32_t prev = 0;
    for (size_t i = 0; i < line.size();) {
        uint32_t cp = NextCodepoint(line, i);
        // Only the first line is measured; Layout passes one line at a time.
        if (cp == '\n') break;
        const Glyph* g = Find(cp);
        if (!g) g = Find('?');
        if (!g) continue;
        // Kerning uses the requested code points even where '?' is drawn instead.
        if (prev)
            pen += stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(prev), static_cast<int>(cp)) *
                   scale_;
        pen += g->advance;
        prev = cp;
    }
    return pen * k;
}

glm::vec4 FontAtlas::Layout(std::string_view text, float size, TextAlignment alignment, TextAnchor anchor,
                            std::vector<GlyphQuad>& out, float lineSpacing) const {
    out.clear();
    if (glyphs_.empty() || text.empty()) return glm::vec4(0.f);
    const float k = size / pixelHeight_;
    const float lineHeight = (ascent_ - descent_ + lineGap_) * lineSpacing;

    // This buffer is a member reused between calls, so two threads must not run Layout on the same
    // atlas at once.
    lineWidths_.clear();
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // Text ending in a line break gets a last, empty line of width 0, which counts towards the
        // block height.
        lineWidths_.push_back(
            LineWidth(text.substr(start, end == std::string_view::npos ? end : end - start), size));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // With ascent 30, descent -8, no gap, spacing 1, two lines and k 0.5, this is (38 + 38) * 0.5
    // = 38.
    const float blockHeight =
        (ascent_ - descent_ + lineHeight * static_cast<float>(lineWidths_.size() - 1)) * k;
    // This is the height of the block's top edge above the anchor, with y up.
    float top = anchor == TextAnchor::Top      ? 0.f
                : anchor == TextAnchor::Middle ? blockHeight * 0.5f
                                               : blockHeight;

    float maxWidth = 0.f;
    for (float w : lineWidths_) maxWidth = std::max(maxWidth, w);

    size_t line = 0;
    float baseline = ascent_;  // baked pixels below the top, y down
    float pen = 0.f;
    uint32_t prev = 0;
    auto lineStart = [&](size_t l) {
        // Widths were stored at the final size; dividing by k brings them back to the baked pixels
        // the pen moves in.
        float w = lineWidths_[l] / k;
        return alignment == TextAlignment::Left ? 0.f : alignment == TextAlignment::Center ? -w * 0.5f : -w;
    };
    pen = lineStart(0);
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            ++line;
            baseline += lineHeight;
            pen = lineStart(line);
            // Without this reset, the first glyph of a line would be kerned against the last one
            // of the line before.
            prev = 0;
            continue;
        }
        const Glyph* g = Find(cp);
        if (!g) g = Find('?');
        if (!g) continue;
        if (prev)
            pen += stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(prev), static_cast<int>(cp)) *
                   scale_;
        // Glyphs without area, such as a space, give no quad but still move the pen.
        if (g->x1 > g->x0 && g->y1 > g->y0) {
            GlyphQuad q;
            // Negation turns y down into y up, so the glyph's lower edge y1 becomes the minimum
            // and pairs with v1. With baseline 30, y0 -20, y1 0, k 0.5 and top 0, the quad spans y
            // -15 to -5.
            q.min = glm::vec2(pen + g->x0, -(baseline + g->y1)) * k + glm::vec2(0.f, top);
            q.max = glm::vec2(pen + g->x1, -(baseline + g->y0)) * k + glm::vec2(0.f, top);
            q.uvMin = glm::vec2(g->u0, g->v1);
            q.uvMax = glm::vec2(g->u1, g->v0);
            out.push_back(q);
        }
        pen += g->advance;
        prev = cp;
    }
    float left = alignment == TextAlignment::Left     ? 0.f
                 : alignment == TextAlignment::Center ? -maxWidth * 0.5f
                                                      : -maxWidth;
    // The result is the left edge, bottom edge, width and height, relative to the anchor.
    return glm::vec4(left, top - blockHeight, maxWidth, blockHeight);
}

}  // namespace holdout
