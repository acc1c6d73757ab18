// Appends a graphic's triangles to the draw list: points in the element's local space go through
// its node's transform, and consecutive triangles with one texture share a draw command.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/ui/UIDrawList.h"

namespace holdout {

class UIMeshBuilder {
public:
    explicit UIMeshBuilder(UIDrawList& list) : list_(list) {}

    /// Where the next points go: screen canvases flatten to z = 0.
    void Begin(const glm::mat4& localToWorld, UISpace space);
    void SetTexture(std::shared_ptr<const ImageData> texture);
    void SetColor(const glm::vec4& color);

    /// Returns the vertex index.
    uint32_t AddVertex(glm::vec2 local, glm::vec2 uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4]);

private:
    UIDrawList& list_;
    glm::mat4 matrix_{1.f};
    UISpace space_ = UISpace::Screen;
    std::shared_ptr<const ImageData> texture_;
    glm::u8vec4 color_{255};
};

}  // namespace holdout
