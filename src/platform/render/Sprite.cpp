/*
 * Decodes a sprite's image on first need and derives its pixel rectangle and world size from it.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/render/Images.h"

namespace holdout {

void Sprite::Describe(Schema<Sprite>& s) {
    s.AssetFile("texture", &Sprite::texture)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("border", &Sprite::border)
        .Field("rect", &Sprite::rect);
}

std::unique_ptr<Sprite> Sprite::FromImage(std::shared_ptr<const ImageData> image, float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>();
    sprite->image_ = std::move(image);
    sprite->loaded_ = true;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<const ImageData> Sprite::Image() const {
    if (!loaded_) {
        // Set before loading, so a key that gives no image is not tried again.
        loaded_ = true;
        if (!texture.empty()) image_ = Images::Get(texture);
    }
    return image_;
}

glm::vec4 Sprite::PixelRect() const {
    // An authored rectangle is returned without decoding the image.
    if (rect.z > 0.f && rect.w > 0.f) return rect;
    auto img = Image();
    if (!img) return glm::vec4(0.f, 0.f, 1.f, 1.f);
    return glm::vec4(0.f, 0.f, static_cast<float>(img->width), static_cast<float>(img->height));
}

glm::vec2 Sprite::Size() const {
    glm::vec4 r = PixelRect();
    // The floor prevents division by zero. At 100 pixels per unit, 200 by 50 pixels measure 2 by
    // 0.5.
    float ppu = std::max(pixelsPerUnit, 1e-4f);
    return glm::vec2(r.z, r.w) / ppu;
}

}  // namespace holdout
