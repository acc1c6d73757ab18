/*
 * Publishes itself as the global level display and writes the number on start and again when a
 * splash lands, after starting the bounce. Both paths read LevelNumber at that moment, so no level
 * is cached here.
 */
#include "ui/LevelDisplayer.h"

namespace holdout {

void LevelDisplayer::OnStart() {
    LevelNumber::LevelDisplayer = Ref<LevelDisplayer>(this);
    ShowLevel();
}

void LevelDisplayer::OnDestroy() {
    // Only the registered instance clears the slot, so an old display destroyed after a new one
    // has started doesn't unregister its successor.
    if (LevelNumber::LevelDisplayer.Unchecked() == this) LevelNumber::LevelDisplayer.Reset();
}

void LevelDisplayer::AfterSplash(ISplashLerper*, ISplashObject*) {
    if (UIDisplayerBouncer* b = uIDisplayerBouncer.Get(); b && amountText)
        b->PlayBounceAnima(amountText->GetNode());
    ShowLevel();
}

void LevelDisplayer::ShowLevel() {
    if (Text* t = amountText.Get()) t->SetText(math::FormatNumber(LevelNumber::Value()));
}

void LevelDisplayer::Describe(Schema<LevelDisplayer>& s) {
    s.Base<GameResourceDisplayer<LevelNumber>>().Field("uIDisplayerBouncer",
                                                       &LevelDisplayer::uIDisplayerBouncer);
}

}  // namespace holdout
