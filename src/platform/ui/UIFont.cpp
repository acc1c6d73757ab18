/*
 * Reads TrueType files once, scales their metrics and packs rasterised glyphs into a per-font
 * atlas. Metric calls touch only the parsed font data, whereas GlyphUV looks in the glyph cache,
 * then reserves space through Place, rasterises and copies coverage into the alpha channel. When
 * the atlas runs out of room it is replaced by an empty one and the cache is dropped. The
 * generation counter shared by all fonts tells callers that coordinates they hold may be stale, so
 * they compare it before and after a batch of lookups.
 */
#include "platform/ui/UIFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Images.h"

namespace holdout {
namespace {
constexpr int kStartSize = 512;
constexpr int kMaxSize = 2048;
uint64_t gAtlasGeneration = 0;

// The pixel size fills the low 16 bits and must stay within them, or sizes would collide with
// codepoints. Codepoint 0x41 at size 48 gives 0x410030.
uint64_t Key(uint32_t codepoint, int pixelSize) {
    return (static_cast<uint64_t>(codepoint) << 16) | pixelSize;
}
}  // namespace

struct UIFont::Impl {
    // stb_truetype keeps a pointer into these bytes in info, so they must live as long as info and
    // not be reallocated after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // Unscaled font units; EmScale converts them. With 2048 units per em, size 32 scales by 1/64,
    // so an ascent of 1920 becomes 30.
    int ascent = 0, descent = 0, lineGap = 0;

    std::shared_ptr<ImageData> atlas;
    std::unordered_map<uint64_t, glm::vec4> glyphs;  // uv, or all zero for empty glyphs
    int penX = 1, penY = 1, rowHeight = 0;

    float EmScale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }

    // Allocates a new image instead of clearing the old one, so draw commands still holding the
    // old pointer keep matching pixels. The version carries on from the old atlas, and the cache
    // must go because its coordinates refer to the old layout.
    void ResetAtlas(int width, int height) {
        auto image = std::make_shared<ImageData>();
        image->width = width;
        image->height = height;
        image->rgba.assign(static_cast<size_t>(width) * height * 4, 255);
        for (size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 0;
        image->version = atlas ? atlas->version + 1 : 1;
        atlas = std::move(image);
        glyphs.clear();
        penX = penY = 1;
        rowHeight = 0;
        ++gAtlasGeneration;
    }

    /// Finds room for a w x h bitmap (one pixel apart); grows the atlas when it is full.
    bool Place(int w, int h, int& x, int& y) {
        if (!atlas) ResetAtlas(kStartSize, kStartSize);
        // Fills rows from left to right, each as tall as its tallest glyph. In a fresh atlas a 20
        // x 30 glyph lands at (1, 1), penX moves to 22, and the next row starts at y 32.
        for (;;) {
            if (penX + w + 1 > atlas->width) {
                penX = 1;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            if (penY + h + 1 <= atlas->height && w + 2 <= atlas->width) {
                x = penX;
                y = penY;
                penX += w + 1;
                rowHeight = std::max(rowHeight, h);
                return true;
            }
            if (atlas->width >= kMaxSize && atlas->height >= kMaxSize) {
                // Full at the largest size: start over; glyphs still in use come back on demand.
                ResetAtlas(kMaxSize, kMaxSize);
                // Without this exit a glyph too big for an empty atlas of the largest size would
                // reset it forever.
                if (w + 2 > kMaxSize || h + 2 > kMaxSize) return false;
                continue;
            }
            int width = atlas->width, height = atlas->height;
            // Doubles one side at a time, height first: 512 x 512, 512 x 1024, 1024 x 1024, and so
            // on up to 2048 x 2048.
            if (height <= width)
                height *= 2;
            else
                width *= 2;
            ResetAtlas(std::min(width, kMaxSize), std::min(height, kMaxSize));
            return false;  // every uv handed out so far is stale: the caller's frame rebuilds
        }
    }
};

UIFont::UIFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
UIFont::~UIFont() = default;

uint64_t UIFont::AtlasGeneration() {
    return gAtlasGeneration;
}

UIFont* UIFont::Load(const std::string& path) {
    static std::map<std::string, std::unique_ptr<UIFont>> fonts;
    std::string file = Images::Resolve(path);
    auto it = fonts.find(file);
    if (it != fonts.end()) return it->second.get();
    std::unique_ptr<UIFont> font;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        auto impl = std::make_unique<Impl>();
        impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
        if (!impl->data.empty() && offset >= 0 && stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
            stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
            font.reset(new UIFont(std::move(impl)));
        }
    }
    if (!font) Log::Error("cannot read the font '", file, "'");
    UIFont* raw = font.get();
    // Failures are stored as null too, so a bad file is tried and logged once. The map owns the
    // fonts; callers get plain pointers they must not delete.
    fonts[file] = std::move(font);
    return raw;
}

UIFont* UIFont::Default() {
    static UIFont* font = [] {
        const std::string authored = "fonts/DejaVuSans.ttf";
        if (std::filesystem::exists(Images::Resolve(authored))) return Load(authored);
        return Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }();
    return font;
}

float UIFont::Ascent(float size) const {
    return impl_->ascent * impl_->EmScale(size);
}
float UIFont::Descent(float size) const {
    return impl_->descent * impl_->EmScale(size);
}
float UIFont::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds the depth below the baseline: 1920, -480 and no
    // gap make 2400 units, or 37.5 at a scale of 1/64.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->EmScale(size);
}

float UIFont::Advance(uint32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return advance * impl_->EmScale(size);
}

float UIFont::Kerning(uint32_t left, uint32_t right, float size) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) *
           impl_->EmScale(size);
}

UIFont::Box UIFont::GlyphBox(uint32_t codepoint, int pixelSize) const {
    Box b;
    float scale = impl_->EmScale(static_cast<float>(pixelSize));
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &b.x0, &b.y0, &b.x1,
                                &b.y1);
    return b;
}

// On false, uv may be left unwritten, so callers must supply their own value. Glyphs without
// pixels are cached as zeros, while a failed placement is not cached and is tried again on the
// next call.
bool UIFont::GlyphUV(uint32_t codepoint, int pixelSize, glm::vec4& uv) {
    Impl& m = *impl_;
    uint64_t key = Key(codepoint, pixelSize);
    if (auto it = m.glyphs.find(key); it != m.glyphs.end()) {
        uv = it->second;
        return uv.z > uv.x;
    }
    Box b = GlyphBox(codepoint, pixelSize);
    if (b.Empty()) {
        m.glyphs[key] = glm::vec4(0.f);
        return false;
    }
    int w = b.x1 - b.x0, h = b.y1 - b.y0, x = 0, y = 0;
    if (!m.Place(w, h, x, y)) {
        // The atlas was rebuilt: place again in the new one.
        if (!m.Place(w, h, x, y)) return false;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
    float scale = m.EmScale(static_cast<float>(pixelSize));
    stbtt_MakeCodepointBitmap(&m.info, coverage.data(), w, h, w, scale, scale, static_cast<int>(codepoint));
    // Taken after Place, which may have replaced the atlas.
    ImageData& a = *m.atlas;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            a.rgba[(static_cast<size_t>(y + row) * a.width + x + col) * 4 + 3] =
                coverage[static_cast<size_t>(row) * w + col];
    // Signals the changed pixels to whoever compares versions.
    ++a.version;
    float aw = static_cast<float>(a.width), ah = static_cast<float>(a.height);
    uv = glm::vec4(x / aw, y / ah, (x + w) / aw, (y + h) / ah);
    m.glyphs[key] = uv;
    return true;
}

std::shared_ptr<const ImageData> UIFont::Atlas() const {
    return impl_->atlas;
}

}  // namespace holdout
