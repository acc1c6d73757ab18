// The bar that fills as the price of the platform of the current level is paid; it empties at
// every level change.
#pragma once

#include <memory>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace holdout {

class Tweener_Float;

class LevelProgressBar : public Component {
public:
    /// A filled image.
    Ref<Image> filler;
    /// The running fill, or null.
    std::shared_ptr<Tweener_Float> tweener;

    void OnStart() override;
    void OnDestroy() override;
    void OnLeveUp(int level);
    /// (level, total price, provided so far); reports for another level than the current are ignored.
    void OnStuffProvided(int level, int total, int provided);

    static void Describe(Schema<LevelProgressBar>& s) { s.Field("filler", &LevelProgressBar::filler); }

private:
    void StopFill();
    void SetFill(float value);
    void AfterFill();
};

}  // namespace holdout
