// A UI image that flies across the canvas; it deactivates itself (back to its pool) when its
// last splash ends.
#pragma once

#include <glm/glm.hpp>

#include "feedback/SplashObject.h"
#include "platform/authoring/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

class Sprite;

class SplashObject2D : public SplashObject {
public:
    Ref<Image> myImage;
    /// The object's own rectangle: the one 2D lerpers move.
    Ref<RectTransform> myRectransform;
    Ref<RectTransform> imageRectransform;

    Image* MyImage() const { return myImage.Get(); }
    RectTransform* MyRectransform() const { return myRectransform.Get(); }

    /// An activated instance from the template's pool; null without a template.
    static SplashObject2D* Create(const TemplateRef<SplashObject2D>& tmpl);
    /// Under `parent` keeping local values; the image shows `image` at `size`, centred.
    virtual void Initial(Node* parent, Sprite* image, const glm::vec2& size, bool preserveAspect);

    void OnSplashEnds() override;

    static void Describe(Schema<SplashObject2D>& s);
};

}  // namespace holdout
