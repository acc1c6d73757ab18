// GPU copies of CPU meshes and images, made on first use, refreshed when their version moves, and
// freed after a few seconds unused (the CPU object may be long gone by then).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/ImageData.h"
#include "platform/render/Mesh.h"

namespace holdout {

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
    Bounds bounds;
};

class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// Null for an empty mesh.
    GpuMesh* Get(const Mesh& mesh, uint64_t frame);
    /// The texture of an image (white for null), uploaded again when its version or size moves.
    unsigned Texture(const ImageData* image, uint64_t frame);
    unsigned White() const { return white_; }
    /// Samplers: repeating or clamped, with mipmaps; and clamped without (screen triangles).
    unsigned RepeatSampler() const { return repeat_; }
    unsigned ClampSampler() const { return clamp_; }
    unsigned ScreenSampler() const { return screen_; }
    /// The buffer per-instance data is streamed through.
    unsigned InstanceBuffer() const { return instanceBuffer_; }
    /// Frees what has not been used for a while.
    void Sweep(uint64_t frame);

private:
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<const ImageData*, GpuTexture> textures_;
    unsigned white_ = 0, repeat_ = 0, clamp_ = 0, screen_ = 0, instanceBuffer_ = 0;
};

/// Sets the attribute pointers of a vertex layout for the bound VAO and array buffer.
void BindMeshVertexLayout();

}  // namespace holdout
