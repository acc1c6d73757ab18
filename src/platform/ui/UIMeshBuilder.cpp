/*
 * Converts local points into draw-list vertices and groups triangles into commands, using state
 * that persists until it is set again. Matrix and colour are applied as a vertex is added, but
 * space and texture are also read per triangle, so all of them must be set before geometry is
 * emitted.
 */
#include "platform/ui/UIMeshBuilder.h"

#include <algorithm>

namespace holdout {

void UIMeshBuilder::Begin(const glm::mat4& localToWorld, UISpace space) {
    matrix_ = localToWorld;
    space_ = space;
}

void UIMeshBuilder::SetTexture(std::shared_ptr<const ImageData> texture) {
    texture_ = std::move(texture);
}

void UIMeshBuilder::SetColor(const glm::vec4& color) {
    // Clamping comes first so the byte conversion cannot overflow; adding 0.5 rounds, so 0.5
    // becomes 128.
    glm::vec4 c = glm::clamp(color, glm::vec4(0.f), glm::vec4(1.f)) * 255.f + 0.5f;
    color_ = glm::u8vec4(c);
}

uint32_t UIMeshBuilder::AddVertex(glm::vec2 local, glm::vec2 uv) {
    glm::vec3 p(matrix_ * glm::vec4(local, 0.f, 1.f));
    if (space_ == UISpace::Screen) p.z = 0.f;
    list_.vertices.push_back(UIVertex{p, uv, color_});
    return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UIMeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    auto& cmds = list_.commands;
    // Only the last command is compared, which preserves draw order: textures A, B, A give three
    // commands.
    if (cmds.empty() || cmds.back().space != space_ || cmds.back().texture != texture_) {
        UIDrawCommand cmd;
        cmd.space = space_;
        cmd.texture = texture_;
        cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
        cmds.push_back(std::move(cmd));
    }
    list_.indices.push_back(a);
    list_.indices.push_back(b);
    list_.indices.push_back(c);
    cmds.back().indexCount += 3;
}

void UIMeshBuilder::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4]) {
    uint32_t i0 = AddVertex(corners[0], uvs[0]);
    uint32_t i1 = AddVertex(corners[1], uvs[1]);
    uint32_t i2 = AddVertex(corners[2], uvs[2]);
    uint32_t i3 = AddVertex(corners[3], uvs[3]);
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

}  // namespace holdout
