// Conversions between the 3D world, the screen and a screen canvas's anchored positions (a 2D
// splash that flies from a world object to a counter starts where the object appears).
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace holdout {

class Canvas;
class Node;
class RectTransform;

/// The anchored position that puts the pivot of a child of `parent` (anchored at `childAnchor`
/// of the parent's rect, the centre by default) on `screenPoint` (pixels, y up). `parent` lies
/// in a screen canvas.
glm::vec2 ScreenToAnchoredPosition(const RectTransform& parent, glm::vec2 screenPoint,
                                   glm::vec2 childAnchor = glm::vec2(0.5f));
/// As ScreenToAnchoredPosition for a viewport point (0..1 across the screen, y up).
glm::vec2 ViewportToAnchoredPosition(const RectTransform& parent, glm::vec2 viewportPoint,
                                     glm::vec2 childAnchor = glm::vec2(0.5f));
/// A world point seen through a camera (`worldToViewport`, e.g. the camera's own function) as an
/// anchored position in `parent`.
glm::vec2 WorldToCanvas(const RectTransform& parent, const glm::vec3& worldPoint,
                        const std::function<glm::vec3(const glm::vec3&)>& worldToViewport,
                        glm::vec2 childAnchor = glm::vec2(0.5f));
/// As above, relative to the centre of the canvas's own rect.
glm::vec2 WorldToCanvas(Canvas& canvas, const glm::vec3& worldPoint,
                        const std::function<glm::vec3(const glm::vec3&)>& worldToViewport);

/// A new UI element node with a rect under `parent` (null: a root of the active scene).
RectTransform* CreateUIElement(const std::string& name, Node* parent);

}  // namespace holdout
