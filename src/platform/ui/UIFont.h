// A TrueType font for UI text (stb_truetype): metrics for layout, and glyphs rasterised on first
// use into one RGBA atlas (white, coverage in alpha) that the draw list samples. Nothing is
// rasterised until a glyph is drawn, so headless runs that never draw pay only for metrics.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/ImageData.h"

namespace holdout {

class UIFont {
public:
    ~UIFont();
    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;

    /// DejaVu Sans from assets/fonts/, else the system's copy; null (logged once) if neither reads.
    static UIFont* Default();
    /// A font file (a path under the asset root, or absolute), loaded once; null if unreadable.
    static UIFont* Load(const std::string& path);

    // Metrics at an em size (font size) in any unit; results are in the same unit.
    float Ascent(float size) const;
    /// Negative: below the baseline.
    float Descent(float size) const;
    float LineHeight(float size) const;
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;

    /// A glyph's bitmap box at an em size in pixels, relative to the pen on the baseline, y down.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    Box GlyphBox(uint32_t codepoint, int pixelSize) const;
    /// Atlas texture coordinates (u0, v0 top, u1, v1 bottom) of the glyph at `pixelSize`,
    /// rasterising it now if needed. False for glyphs without pixels (spaces).
    bool GlyphUV(uint32_t codepoint, int pixelSize, glm::vec4& uv);

    std::shared_ptr<const ImageData> Atlas() const;
    /// Moves whenever any font's atlas was rebuilt, which changes every texture coordinate.
    static uint64_t AtlasGeneration();

private:
    struct Impl;
    explicit UIFont(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace holdout
