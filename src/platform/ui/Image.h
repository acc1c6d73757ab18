// A sprite (or a plain colour) stretched over its rect, or a part of it shown as a fill: a bar
// growing from one edge, or a pie sweeping around the centre (progress rings).
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/EnumCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace holdout {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    /// fillOrigin values per method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: the pie starts at 0 bottom, 1 right, 2 top, 3 left.
    enum Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    static void Describe(Schema<Image>& s);

    /// Null draws the colour alone.
    Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// 0..1; may hold NaN (drawn as empty), which is why SetFillAmount keeps it.
    float fillAmount = 1.f;
    /// Shrinks the drawn rect to the sprite's shape, placed by the pivot.
    bool preserveAspect = false;

    /// Clamps to 0..1 (NaN stays NaN).
    void SetFillAmount(float amount);

    void Populate(UIMeshBuilder& mesh, const UIDrawContext& context) override;
    /// The sprite's pixel size (at 100 pixels per unit).
    glm::vec2 PreferredSize() const override;

private:
    struct UVRect {
        float u0, v0, u1, v1;  // v0 is the top of the sprite
    };
    Rect DrawnRect(const Rect& r) const;
    void Simple(UIMeshBuilder& mesh, const Rect& r, const UVRect& uv) const;
    void Sliced(UIMeshBuilder& mesh, const Rect& r, const UVRect& uv) const;
    void Filled(UIMeshBuilder& mesh, const Rect& r, const UVRect& uv) const;
    void Radial(UIMeshBuilder& mesh, const Rect& r, const UVRect& uv, float amount) const;
};

HOLDOUT_NAMED_ENUM(Image::Type, {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced},
                   {"Filled", Image::Type::Filled});
HOLDOUT_NAMED_ENUM(Image::FillMethod, {"Horizontal", Image::FillMethod::Horizontal},
                   {"Vertical", Image::FillMethod::Vertical}, {"Radial360", Image::FillMethod::Radial360});

}  // namespace holdout
