/*
 * Converts points step by step: world to viewport, viewport to screen pixels, pixels to the
 * parent's local space, and from there to an offset from the child's anchor. Each conversion hands
 * its result to the next, so a change in ScreenToAnchoredPosition reaches them all.
 */
#include "platform/ui/CanvasUtility.h"

#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

glm::vec2 ScreenToAnchoredPosition(const RectTransform& parent, glm::vec2 screenPoint,
                                   glm::vec2 childAnchor) {
    // A screen canvas's world space is screen pixels.
    glm::vec2 local(parent.GetNode()->InverseTransformPoint(glm::vec3(screenPoint, 0.f)));
    Rect r = parent.GetRect();
    // For a 200 x 100 rect whose minimum is (-100, -50), the local point (30, 20) stays (30, 20)
    // with a centre anchor and becomes (130, 70) with anchor (0, 0).
    return local - (r.Min() + childAnchor * r.Size());
}

glm::vec2 ViewportToAnchoredPosition(const RectTransform& parent, glm::vec2 viewportPoint,
                                     glm::vec2 childAnchor) {
    glm::vec2 screen(static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight()));
    return ScreenToAnchoredPosition(parent, viewportPoint * screen, childAnchor);
}

glm::vec2 WorldToCanvas(const RectTransform& parent, const glm::vec3& worldPoint,
                        const std::function<glm::vec3(const glm::vec3&)>& worldToViewport,
                        glm::vec2 childAnchor) {
    // Calling an empty std::function throws, so without a camera function the result is the anchor
    // point itself.
    if (!worldToViewport) return glm::vec2(0.f);
    return ViewportToAnchoredPosition(parent, glm::vec2(worldToViewport(worldPoint)), childAnchor);
}

glm::vec2 WorldToCanvas(Canvas& canvas, const glm::vec3& worldPoint,
                        const std::function<glm::vec3(const glm::vec3&)>& worldToViewport) {
    return WorldToCanvas(*canvas.GetRectTransform(), worldPoint, worldToViewport);
}

RectTransform* CreateUIElement(const std::string& name, Node* parent) {
    Node* node = Node::Create(name, parent);
    return node->AddComponent<RectTransform>();
}

}  // namespace holdout
