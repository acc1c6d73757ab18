// A line or block of text in its rect: aligned by one of nine anchors, wrapped at spaces when a
// line would leave the rect (unless overflow is allowed), drawn from DejaVu Sans. Hide it by
// disabling the component. Numbers are shown with math::FormatNumber.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIAlignment.h"

namespace holdout {

class UIFont;

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    static void Describe(Schema<Text>& s);

    /// UTF-8.
    std::string text;
    /// The em size, in canvas units.
    float fontSize = 32.f;
    UIAlignment alignment = UIAlignment::UpperLeft;
    /// Wrap lines at spaces to the rect's width; false lets them run past it.
    bool wrap = true;
    /// Line advance as a multiple of the font's line height.
    float lineSpacing = 1.f;
    /// Null: the default font.
    UIFont* font = nullptr;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    /// One glyph with pixels, placed in the node's local space.
    struct Glyph {
        uint32_t codepoint;
        Rect quad;
    };
    /// The glyphs as they are drawn at `pixelSize` (the size the font is rasterised at); only
    /// metrics are read, nothing is rasterised. Empty without a font.
    const std::vector<Glyph>& Layout(int pixelSize);

    void Populate(UIMeshBuilder& mesh, const UIDrawContext& context) override;
    /// The unwrapped text's extent.
    glm::vec2 PreferredSize() const override;

private:
    UIFont* ResolvedFont() const;

    struct LayoutKey {
        std::string text;
        float fontSize = 0, lineSpacing = 0;
        int pixelSize = 0;
        UIAlignment alignment{};
        bool wrap = false;
        Rect rect;
        UIFont* font = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey key_;
    bool laidOut_ = false;
    std::vector<Glyph> glyphs_;
    std::vector<glm::vec4> uvs_;
};

}  // namespace holdout
