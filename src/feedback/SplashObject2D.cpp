/*
 * Dresses a pooled image for its flight and hides it after the last one.
 */
#include "feedback/SplashObject2D.h"

namespace holdout {

SplashObject2D* SplashObject2D::Create(const TemplateRef<SplashObject2D>& tmpl) {
    return PooledComponent::Get(tmpl, true);
}

void SplashObject2D::Initial(Node* parent, Sprite* image, const glm::vec2& size, bool preserveAspect) {
    GetNode()->SetParent(parent, false);
    if (Image* img = myImage.Get()) {
        img->sprite = image;
        img->preserveAspect = preserveAspect;
    }
    if (RectTransform* r = imageRectransform.Get()) {
        // Size and centring go to the image's own rectangle, leaving myRectransform free for the
        // lerpers.
        r->SetSizeDelta(size);
        r->GetNode()->SetLocalPosition(glm::vec3(0.f));
    }
}

void SplashObject2D::OnSplashEnds() {
    // The driver removes the ended index before this call: with 3 and 5 running, the end of 3
    // leaves 5 listed and the object stays visible.
    if (splsahIndexes.empty()) GetNode()->SetActive(false);
}

void SplashObject2D::Describe(Schema<SplashObject2D>& s) {
    s.Base<SplashObject>()
        .Field("myImage", &SplashObject2D::myImage)
        .Field("myRectransform", &SplashObject2D::myRectransform)
        .Field("imageRectransform", &SplashObject2D::imageRectransform);
}

}  // namespace holdout
