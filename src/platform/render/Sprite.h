// A sprite: an image (or a rectangle of one) with a size in world units, authored under
// assets/data/ as { "type": "Sprite", "texture": "ui/icons/wood.png", "pixelsPerUnit": 100,
// "border": [l, b, r, t] } or made at run time from an image. The image is decoded on first use.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/render/ImageData.h"

namespace holdout {

class Sprite : public Asset {
public:
    static void Describe(Schema<Sprite>& s);

    /// A sprite over the whole of a run-time image.
    static std::unique_ptr<Sprite> FromImage(std::shared_ptr<const ImageData> image,
                                             float pixelsPerUnit = 100.f);

    /// Image key: a PNG path under the asset folder or "builtin:...".
    std::string texture;
    float pixelsPerUnit = 100.f;
    /// Pixels kept unstretched when drawn sliced: left, bottom, right, top.
    glm::vec4 border{0.f};
    /// Sub-rectangle in pixels (x, y from the top-left, width, height); zero size: the whole image.
    glm::vec4 rect{0.f};

    /// The decoded image, or null when it cannot be read.
    std::shared_ptr<const ImageData> Image() const;
    /// The rectangle in pixels that the sprite shows.
    glm::vec4 PixelRect() const;
    /// Natural size in world units (pixel size / pixelsPerUnit).
    glm::vec2 Size() const;

private:
    mutable std::shared_ptr<const ImageData> image_;
    mutable bool loaded_ = false;
};

}  // namespace holdout
