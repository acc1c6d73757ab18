// Glyphs of one TrueType font baked into an RGBA image (white ink, coverage in alpha) and laid out
// into quads. CPU only, so text can be measured headless; the renderer draws the quads.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ImageData.h"

namespace holdout {

enum class TextAlignment : uint8_t { Left, Center, Right };
enum class TextAnchor : uint8_t { Top, Middle, Bottom };

struct GlyphQuad {
    /// Corners in text units, x right and y up.
    glm::vec2 min{0.f}, max{0.f};
    /// Atlas coordinates, v from the image's top row.
    glm::vec2 uvMin{0.f}, uvMax{0.f};
};

class FontAtlas {
public:
    /// The game's font (assets/fonts/DejaVuSans.ttf, else the system copy), baked on first use.
    /// Never null; without a readable font it has no glyphs and lays out nothing.
    static FontAtlas& Default();

    /// Bakes a font file; false (with `error`) if it cannot be read.
    bool Load(const std::string& file, std::string& error);
    bool Loaded() const { return !glyphs_.empty(); }
    const std::shared_ptr<ImageData>& Image() const { return image_; }

    /// Lays out UTF-8 text with lines `size` units tall (ascent to descent), lines split at '\n'.
    /// Returns the text block as (left, bottom, width, height) in the same units (zeros when empty).
    glm::vec4 Layout(std::string_view text, float size, TextAlignment alignment, TextAnchor anchor,
                     std::vector<GlyphQuad>& out, float lineSpacing = 1.f) const;
    /// Width of one line in units for `size`.
    float LineWidth(std::string_view line, float size) const;

private:
    struct Glyph {
        uint32_t codepoint = 0;
        // Packed quad at the baked pixel size, relative to the pen on the baseline (y down).
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    const Glyph* Find(uint32_t codepoint) const;

    std::vector<uint8_t> fontData_;
    std::shared_ptr<ImageData> image_;
    std::vector<Glyph> glyphs_;  // sorted by codepoint
    float pixelHeight_ = 56.f;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // in baked pixels
    float scale_ = 1.f;
    mutable std::vector<float> lineWidths_;
    struct FontInfoHolder;
    std::shared_ptr<FontInfoHolder> info_;
};

}  // namespace holdout
