// Keeps its rect at a width-to-height ratio: one side follows the other, or the rect fits in
// (or covers) its parent's rect, centred.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/ui/EnumCodec.h"

namespace holdout {

class AspectRatioFitter : public Component {
public:
    enum class Mode { None = 0, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    static void Describe(Schema<AspectRatioFitter>& s);
    /// Switching a fitter on or off has its canvas visit the tree again.
    void OnEnable() override;
    void OnDisable() override;

    Mode aspectMode = Mode::None;
    /// Width divided by height.
    float aspectRatio = 1.f;

    /// Resizes the rect now (the canvas calls it in every layout pass).
    void Fit();
};

HOLDOUT_NAMED_ENUM(AspectRatioFitter::Mode, {"None", AspectRatioFitter::Mode::None},
                   {"WidthControlsHeight", AspectRatioFitter::Mode::WidthControlsHeight},
                   {"HeightControlsWidth", AspectRatioFitter::Mode::HeightControlsWidth},
                   {"FitInParent", AspectRatioFitter::Mode::FitInParent},
                   {"EnvelopeParent", AspectRatioFitter::Mode::EnvelopeParent});

}  // namespace holdout
