// The level number on screen. It does not follow the level by itself: the badge a level-up sends
// lands on its icon, and only then the number changes, with a bounce.
#pragma once

#include "core/LevelNumber.h"
#include "ui/GameResourceDisplayer.h"
#include "ui/UIDisplayerBouncer.h"

namespace holdout {

class ISplashLerper;
class ISplashObject;

class LevelDisplayer : public GameResourceDisplayer<LevelNumber> {
public:
    Ref<UIDisplayerBouncer> uIDisplayerBouncer;

    /// Where the level badge flies to.
    Node* IconTransform() const { return icon ? icon->GetNode() : nullptr; }

    /// Registers as LevelNumber::LevelDisplayer and shows the level (without listening to it).
    void OnStart() override;
    void OnDestroy() override;
    /// The badge landed: bounce the number and show the level as it is now.
    void AfterSplash(ISplashLerper* lerper, ISplashObject* splashObject);

    static void Describe(Schema<LevelDisplayer>& s);

private:
    void ShowLevel();
};

}  // namespace holdout
