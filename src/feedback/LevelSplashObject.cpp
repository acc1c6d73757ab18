/*
 * Prepares the badge by writing the current level number, moving its image to the local origin and
 * attaching it to the parent. The sprite and size arguments are ignored, while the aspect setting
 * is applied.
 */
#include "feedback/LevelSplashObject.h"

#include <string>

#include "core/LevelNumber.h"

namespace holdout {

void LevelSplashObject::Initial(Node* parent, Sprite*, const glm::vec2&, bool preserveAspect) {
    if (RectTransform* r = imageRectransform.Get()) r->GetNode()->SetLocalPosition(glm::vec3(0.f));
    GetNode()->SetParent(parent, false);
    if (Text* t = lvlText.Get()) t->SetText(std::to_string(LevelNumber::Value()));
    if (Image* img = myImage.Get()) img->preserveAspect = preserveAspect;
}

void LevelSplashObject::Describe(Schema<LevelSplashObject>& s) {
    s.Base<SplashObject2D>().Field("lvlText", &LevelSplashObject::lvlText);
}

}  // namespace holdout
