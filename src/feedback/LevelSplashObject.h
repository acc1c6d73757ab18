// The level badge that flies from a newly unlocked platform to the level display; it shows the
// current level and keeps its template's sprite and size.
#pragma once

#include "feedback/SplashObject2D.h"
#include "platform/ui/Text.h"

namespace holdout {

class LevelSplashObject : public SplashObject2D {
public:
    Ref<Text> lvlText;

    Text* LvlText() const { return lvlText.Get(); }
    void Initial(Node* parent, Sprite* image, const glm::vec2& size, bool preserveAspect) override;

    static void Describe(Schema<LevelSplashObject>& s);
};

}  // namespace holdout
