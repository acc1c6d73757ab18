// Fades a renderer's "_Color" from `start` to `end`; shown at `start` whenever it is enabled.
#pragma once

#include <memory>

#include "feedback/MaterialPropertyLerper.h"
#include "feedback/Tweener_Color.h"
#include "platform/math/MathTypes.h"

namespace holdout {

class MaterialPropertyLerper_Color : public MaterialPropertyLerper<Color> {
public:
    Color start{1.f};
    Color end{1.f};
    /// The fade running now, or none.
    std::shared_ptr<Tweener_Color> tweener;

    Color Start() const override { return start; }
    void SetStart(const Color& value) override { start = value; }
    Color End() const override { return end; }
    void SetEnd(const Color& value) override { end = value; }
    /// Nothing while a fade runs.
    void StartLerp() override;
    void OnLerp(Color value) override;
    void OnLErpEnd() override;
    void OnEnable() override;
    /// Forgets the fade (it runs on) and drops the end's listeners.
    void OnDisable() override;

    static void Describe(Schema<MaterialPropertyLerper_Color>& s);
};

}  // namespace holdout
