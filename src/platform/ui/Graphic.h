// The base of everything a canvas draws and hit-tests: a colour, whether the element takes
// pointer input, and the triangles it adds to the draw list.
#pragma once

#include <glm/glm.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIDrawList.h"

namespace holdout {

class RectTransform;
class UIMeshBuilder;

/// What a graphic needs to know about where it is drawn.
struct UIDrawContext {
    UISpace space = UISpace::Screen;
    /// Screen pixels (screen canvases) or texture pixels (world canvases) per canvas unit: the
    /// size text is rasterised at.
    float pixelsPerUnit = 1.f;
};

class Graphic : public Component {
public:
    static void Describe(Schema<Graphic>& s);

    /// RGBA 0..1; multiplies the sprite or glyphs.
    glm::vec4 color{1.f};
    /// Hit by the pointer: a press on it belongs to the UI and never reaches the game.
    bool raycastTarget = true;

    /// The element's rect (on the same node), or null.
    RectTransform* GetRectTransform() const;
    /// Adds the graphic's triangles; the builder's transform is already the node's.
    virtual void Populate(UIMeshBuilder& mesh, const UIDrawContext& context) = 0;
    /// The size a layout group gives the element when it controls children's sizes.
    virtual glm::vec2 PreferredSize() const { return glm::vec2(0.f); }
};

}  // namespace holdout
