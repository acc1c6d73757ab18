/*
 * Caches GL objects for meshes by id and for images by address, creating them on first request and
 * uploading again when the version differs. Get and Texture stamp an entry with the frame number
 * on use, and Sweep frees entries whose stamp has grown old, so all three must be given the same
 * rising counter. The samplers, the white texture and the instance buffer live as long as the
 * object. Construction, use and destruction all need a current GL context.
 */
#include "platform/render/GpuResources.h"

#include <cstddef>
#include <vector>

#include "platform/render/GL.h"

namespace holdout {
namespace {
// About five seconds at 60 frames per second.
constexpr uint64_t kUnusedFrames = 300;
}  // namespace

// Attribute pointers capture the array buffer bound at the time of the call, so the vertex buffer
// must be bound first. Locations 4 to 8 belong to the per-instance data in FrameContext.
void BindMeshVertexLayout() {
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

GpuResources::GpuResources() {
    // A 1x1 image is its own full mip chain, so this texture stays complete under the mipmapping
    // samplers as well.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    auto sampler = [](GLenum wrap, GLenum minFilter) {
        GLuint s = 0;
        glGenSamplers(1, &s);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return s;
    };
    repeat_ = sampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
    clamp_ = sampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
    // Without a mipmap filter this sampler can read textures that have only level 0, which would
    // be incomplete under the other two.
    screen_ = sampler(GL_CLAMP_TO_EDGE, GL_LINEAR);
    glGenBuffers(1, &instanceBuffer_);
}

GpuResources::~GpuResources() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [img, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    GLuint samplers[] = {repeat_, clamp_, screen_};
    glDeleteSamplers(3, samplers);
    glDeleteBuffers(1, &instanceBuffer_);
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not a Sweep that erases the entry.
GpuMesh* GpuResources::Get(const Mesh& mesh, uint64_t frame) {
    // Returning before the lookup means an empty mesh neither creates an entry nor refreshes an
    // old one, which then ages out.
    if (mesh.Indices().empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.Id()];
    g.lastFrame = frame;
    // Testing vao as well tells a fresh entry from an uploaded one even if the mesh's version is
    // 0.
    if (g.vao && g.version == mesh.Version()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The VAO records the index buffer binding, so it must be bound before the index buffer and
    // unbound afterwards, or later binds would alter it.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Meshes rebuilt every frame (a view cone) are marked dynamic after their second upload.
    GLenum usage = g.version ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), usage);
    BindMeshVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), usage);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.Indices().size());
    g.version = mesh.Version();
    g.bounds = mesh.GetBounds();
    return &g;
}

unsigned GpuResources::Texture(const ImageData* image, uint64_t frame) {
    // The size check keeps GL from reading past the pixel data: a 4x4 image needs 4 * 4 * 4 = 64
    // bytes, and with fewer it is drawn white.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4)
        return white_;
    GpuTexture& t = textures_[image];
    t.lastFrame = frame;
    if (t.id && t.version == image->version && t.width == image->width && t.height == image->height)
        return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    // Uploads go through a unit no pass samples from, so they never disturb a bound texture.
    glActiveTexture(GL_TEXTURE7);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Equal size means storage already exists and can be overwritten in place. A new entry is 0x0,
    // so its first upload takes the other branch and allocates.
    if (t.width == image->width && t.height == image->height)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image->rgba.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
    // Only level 0 was written, so the smaller levels must be rebuilt or distant surfaces would
    // show old pixels.
    glGenerateMipmap(GL_TEXTURE_2D);
    t.version = image->version;
    t.width = image->width;
    t.height = image->height;
    return t.id;
}

// Checks on every 60th frame only, so freeing comes a little late. An entry last used on frame 100
// is 260 frames old at 360 and stays, then 320 old at 420 and goes. The subtraction is unsigned,
// so a stamp later than frame would wrap to a huge age and be freed.
void GpuResources::Sweep(uint64_t frame) {
    if (frame % 60 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame - it->second.lastFrame > kUnusedFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame - it->second.lastFrame > kUnusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace holdout
