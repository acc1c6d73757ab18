// Textured, coloured triangles drawn after the 3D scene (the UI canvas, world-space panels), in
// list order with straight-alpha blending.
//   Screen commands: positions in screen pixels from the bottom-left, z = 0; no depth test.
//   World commands: world positions, drawn through the main camera with depth testing and no
//   depth writes, so world-space panels hide behind the scene.
// uv (0, 0) is the left of the image's first (top) row; v grows down the rows.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/ImageData.h"

namespace holdout {

struct TriangleVertex {
    glm::vec3 position{0.f};
    glm::vec2 uv{0.f};
    /// RGBA 0..255, straight alpha; multiplies the texture.
    glm::u8vec4 color{255, 255, 255, 255};
};

enum class TriangleSpace : uint8_t { Screen, World };

struct TriangleCommand {
    TriangleSpace space = TriangleSpace::Screen;
    /// Null draws untextured (white).
    std::shared_ptr<const ImageData> texture;
    /// A range of `indices`, three per triangle.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct TriangleDrawList {
    std::vector<TriangleVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<TriangleCommand> commands;

    /// Empties the lists, keeping their memory.
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    /// Appends a rectangle from `min` to `max` with `uvMin` at the min corner and `uvMax` at the max
    /// one, continuing the last command when it has the same space and texture.
    void AddRect(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
                 const glm::u8vec4& color, std::shared_ptr<const ImageData> texture = nullptr,
                 TriangleSpace space = TriangleSpace::Screen) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({glm::vec3(min.x, min.y, 0.f), glm::vec2(uvMin.x, uvMin.y), color});
        vertices.push_back({glm::vec3(max.x, min.y, 0.f), glm::vec2(uvMax.x, uvMin.y), color});
        vertices.push_back({glm::vec3(max.x, max.y, 0.f), glm::vec2(uvMax.x, uvMax.y), color});
        vertices.push_back({glm::vec3(min.x, max.y, 0.f), glm::vec2(uvMin.x, uvMax.y), color});
        if (commands.empty() || commands.back().texture != texture || commands.back().space != space ||
            commands.back().firstIndex + commands.back().indexCount != indices.size())
            commands.push_back(
                TriangleCommand{space, std::move(texture), static_cast<uint32_t>(indices.size()), 0});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        commands.back().indexCount += 6;
    }
};

}  // namespace holdout
