/*
 * Derives a rect's size from one ratio. The canvas calls Fit on full visits and on replayed steps
 * alike, so each branch compares before it sets: a setter marks the canvas dirty, and
 * unconditional writes would keep it from settling.
 */
#include "platform/ui/AspectRatioFitter.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void AspectRatioFitter::Describe(Schema<AspectRatioFitter>& s) {
    s.Field("aspectMode", &AspectRatioFitter::aspectMode)
        .Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void AspectRatioFitter::OnEnable() {
    // A clean canvas only replays its recorded steps, so a newly added fitter needs a full visit
    // to be included.
    Canvas::MarkLayoutDirty(*GetNode());
}

void AspectRatioFitter::OnDisable() {
    Canvas::MarkLayoutDirty(*GetNode());
}

void AspectRatioFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || aspectMode == Mode::None) return;
    // The floor keeps the divisions below finite when the ratio is zero or negative.
    float ratio = std::max(aspectRatio, 0.001f);
    glm::vec2 size = rt->Size();
    switch (aspectMode) {
        case Mode::WidthControlsHeight:
            if (size.y != size.x / ratio) rt->SetSizeWithCurrentAnchors(1, size.x / ratio);
            return;
        case Mode::HeightControlsWidth:
            if (size.x != size.y * ratio) rt->SetSizeWithCurrentAnchors(0, size.y * ratio);
            return;
        case Mode::FitInParent:
        case Mode::EnvelopeParent: {
            RectTransform* parent = rt->ParentRect();
            if (!parent) return;
            glm::vec2 p = parent->Size();
            glm::vec2 target(p.y * ratio, p.y);
            // Fitting keeps the side that leaves the rect inside; enveloping the one that covers.
            bool parentWider = p.y * ratio < p.x;
            // Parent 400x200, ratio 1: the height-led 200x200 fits inside, while enveloping
            // switches to 400x400.
            if (parentWider == (aspectMode == Mode::EnvelopeParent)) target = glm::vec2(p.x, p.x / ratio);
            if (rt->AnchorMin() != glm::vec2(0.f) || rt->AnchorMax() != glm::vec2(1.f))
                rt->SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
            if (rt->AnchoredPosition() != glm::vec2(0.f)) rt->SetAnchoredPosition(glm::vec2(0.f));
            // With fully stretched anchors the delta is relative to the parent: 200x200 in 400x200
            // gives (-200, 0).
            if (rt->SizeDelta() != target - p) rt->SetSizeDelta(target - p);
            return;
        }
        default:
            return;
    }
}

}  // namespace holdout
