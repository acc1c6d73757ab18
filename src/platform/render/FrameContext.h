// What the renderer's passes share within a frame: the device, the programs and GPU copies, the
// camera and light of the frame, the lists collection fills, and the instanced draw every mesh pass uses.
// Private to the renderer; components never see it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/GL.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Material.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"

namespace holdout {

class Camera;
class GraphicsDevice;
class Mesh;
class PropertySet;
class Renderable;
struct ImageData;

/// This thread's CPU time in milliseconds: what building a frame costs us, not the driver.
double ThreadCpuMs();

/// Adds the CPU time of its scope to a RenderStats figure.
class BuildTimer {
public:
    explicit BuildTimer(double& total) : total_(total), start_(ThreadCpuMs()) {}
    ~BuildTimer() { total_ += ThreadCpuMs() - start_; }
    BuildTimer(const BuildTimer&) = delete;
    BuildTimer& operator=(const BuildTimer&) = delete;

private:
    double& total_;
    double start_;
};

/// The six planes of a view-projection matrix, normals pointing inwards.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& viewProj);
    bool Visible(const Bounds& b) const;
};

bool Overlap(const Bounds& a, const Bounds& b);

/// One mesh drawn with one material: the unit every mesh pass sorts and batches.
struct MeshItem {
    uint64_t state = 0;  // shader kind, material and block overrides except "_Color"
    uint64_t meshId = 0;
    const Material* material = nullptr;
    const PropertySet* block = nullptr;
    const Mesh* mesh = nullptr;
    const Renderable* owner = nullptr;
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};
    Bounds bounds;
    float depth = 0.f;
    float width = 0.f;  // outlines
    ShaderKind kind = ShaderKind::Lit;
    bool primary = true;  // the renderer's first material pass
};

/// One entry of the blended quad pass, drawn back to front.
struct QuadItem {
    enum class Kind : uint8_t { Sprite, Line, Text, Bolt, Particles } kind;
    float depth;
    const void* object;
};

struct TextureUse {
    const ImageData* image = nullptr;
    bool clamp = false;
    glm::vec4 st{1.f, 1.f, 0.f, 0.f};
};

/// The texture of a property, a block's override winning over the material's.
TextureUse LookupTexture(const Material* m, const PropertySet* block, std::string_view name);
glm::vec4 LookupVector(const Material* m, const PropertySet* block, std::string_view name,
                       const glm::vec4& fallback);

// Uniform setters that skip what the program does not use.
void SetUniform(const ShaderProgram* p, Uniform u, const glm::mat4& m);
void SetUniform(const ShaderProgram* p, Uniform u, const glm::vec4& v);
void SetUniform(const ShaderProgram* p, Uniform u, const glm::vec3& v);
void SetUniform(const ShaderProgram* p, Uniform u, const glm::vec2& v);
void SetUniform(const ShaderProgram* p, Uniform u, float v);
void SetSampler(const ShaderProgram* p, Uniform u, int unit);

struct FrameContext {
    FrameContext(GraphicsDevice& d, const char* shaderVersionLine) : device(d), shaders(shaderVersionLine) {}

    GraphicsDevice& device;
    ShaderLibrary shaders;
    GpuResources gpu;
    RenderStats* stats = nullptr;
    uint64_t frame = 0;

    // The camera and light of the frame.
    glm::mat4 viewProj{1.f}, shadowMatrix{1.f};
    glm::vec3 cameraPos{0.f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    glm::vec3 toLight{0, 1, 0}, lightColor{1.f}, ambient{0.5f};
    glm::vec3 fogColor{0.6f}, fogParams{0.f, 1.f, 0.f};
    glm::vec2 shadowTexel{1.f};
    float shadowStrength = 0.f;
    bool haveCamera = false;

    // What collection found this frame; kept between frames so a steady frame does not allocate.
    std::vector<MeshItem> opaque, blended, casters;
    std::vector<QuadItem> quadItems;

    /// Takes the camera's matrices, position and fog for the frame.
    void SetCamera(const Camera& cam);
    /// Sets the per-frame uniforms of a program and makes it current.
    void SetFrameUniforms(const ShaderProgram* p);
    /// Binds an image's texture and the sampler its wrap mode asks for to a unit.
    void BindTexture(int unit, const TextureUse& t);
    void SetMaterialUniforms(const ShaderProgram* p, const MeshItem& item);
    /// Sets the stencil to 1 wherever the items pass the depth test (nothing else is written),
    /// then leaves the stencil test on, passing only where no mark is, and colour writes back on.
    /// False when the depth program is missing (nothing is drawn then).
    bool MarkStencil(const std::vector<MeshItem>& items);

    /// Draws items in runs of equal state and mesh, one instanced call per run. `setup(item,
    /// stateChanged)` picks the program for a run and sets what differs between runs; false skips it.
    template <class Setup>
    void DrawRuns(const std::vector<MeshItem>& items, bool shadowPass, Setup setup);

private:
    struct InstanceData {
        glm::mat4 model;
        glm::vec4 color;
    };
    static_assert(sizeof(InstanceData) == 80);

    void UploadInstances(const std::vector<MeshItem>& items);
    void PointInstances(size_t firstInstance);
    void CountRun(const GpuMesh& g, size_t count, bool shadowPass);

    std::vector<InstanceData> instances_;
};

template <class Setup>
void FrameContext::DrawRuns(const std::vector<MeshItem>& items, bool shadowPass, Setup setup) {
    if (items.empty()) return;
    UploadInstances(items);
    size_t i = 0;
    while (i < items.size()) {
        size_t j = i + 1;
        while (j < items.size() && items[j].meshId == items[i].meshId && items[j].state == items[i].state)
            ++j;
        GpuMesh* g = gpu.Get(*items[i].mesh, frame);
        if (g && setup(items[i], i == 0 || items[i].state != items[i - 1].state)) {
            glBindVertexArray(g->vao);
            PointInstances(i);
            glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(j - i));
            CountRun(*g, j - i, shadowPass);
        }
        i = j;
    }
    glBindVertexArray(0);
}

}  // namespace holdout
