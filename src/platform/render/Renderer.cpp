#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GL.h"
#include "platform/render/GpuResources.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Images.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/QuadGeometry.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {
namespace {

Renderer* gCurrent = nullptr;

// This thread's CPU time in milliseconds: what building a frame costs us, not the driver.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Adds the CPU time of its scope to a RenderStats figure.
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

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
};
static_assert(sizeof(InstanceData) == 80);

struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
        glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) planes[i] = p[i] / std::max(glm::length(glm::vec3(p[i])), 1e-12f);
    }
    bool Visible(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            glm::vec3 n(p);
            if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0.f) return false;
        }
        return true;
    }
};

bool Overlap(const Bounds& a, const Bounds& b) {
    glm::vec3 d = glm::abs(a.center - b.center), e = a.extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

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

// One entry of the blended quad pass, drawn back to front.
struct QuadItem {
    enum class Kind : uint8_t { Sprite, Line, Text, Bolt, Particles } kind;
    float depth;
    const void* object;
};

struct QuadRun {
    unsigned texture;
    bool clamp;
    bool additive;
    glm::vec4 st;
    uint32_t first, count;
};

struct TextureUse {
    const ImageData* image = nullptr;
    bool clamp = false;
    glm::vec4 st{1.f, 1.f, 0.f, 0.f};
};

// The texture of a property, a block's override winning over the material's.
TextureUse LookupTexture(const Material* m, const PropertySet* block, std::string_view name) {
    const TextureSlot* slot = block ? block->GetTexture(name) : nullptr;
    if (!slot || !slot->HasImage()) slot = m ? m->Properties().GetTexture(name) : nullptr;
    TextureUse use;
    if (!slot) return use;
    use.clamp = slot->clamp;
    use.st = glm::vec4(slot->scale, slot->offset);
    if (slot->image)
        use.image = slot->image.get();
    else if (!slot->key.empty())
        use.image = Images::Get(slot->key).get();
    return use;
}

glm::vec4 LookupVector(const Material* m, const PropertySet* block, std::string_view name,
                       const glm::vec4& fallback) {
    if (block && block->Has(name)) return block->GetVector(name, fallback);
    return m ? m->Properties().GetVector(name, fallback) : fallback;
}

uint32_t VariantOf(ShaderKind k) {
    switch (k) {
        case ShaderKind::Lit:
        case ShaderKind::Transparent:
            return kMeshLit;
        case ShaderKind::Additive:
            return kMeshAdditive;
        case ShaderKind::Glow:
            return kMeshGlow;
        default:
            return 0;
    }
}

void SetBlend(ShaderKind k) {
    switch (k) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case ShaderKind::Transparent:
        case ShaderKind::UnlitTransparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case ShaderKind::Additive:
        case ShaderKind::Glow:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void SetQuadBlend(bool additive) {
    glEnable(GL_BLEND);
    if (additive)
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void U(const ShaderProgram* p, Uniform u, const glm::mat4& m) {
    if (p->Location(u) >= 0) glUniformMatrix4fv(p->Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void U(const ShaderProgram* p, Uniform u, const glm::vec4& v) {
    if (p->Location(u) >= 0) glUniform4fv(p->Location(u), 1, glm::value_ptr(v));
}
void U(const ShaderProgram* p, Uniform u, const glm::vec3& v) {
    if (p->Location(u) >= 0) glUniform3fv(p->Location(u), 1, glm::value_ptr(v));
}
void U(const ShaderProgram* p, Uniform u, const glm::vec2& v) {
    if (p->Location(u) >= 0) glUniform2fv(p->Location(u), 1, glm::value_ptr(v));
}
void U(const ShaderProgram* p, Uniform u, float v) {
    if (p->Location(u) >= 0) glUniform1f(p->Location(u), v);
}
void USampler(const ShaderProgram* p, Uniform u, int unit) {
    if (p->Location(u) >= 0) glUniform1i(p->Location(u), unit);
}

}  // namespace

struct Renderer::Impl {
    Impl(GraphicsDevice& d, const Settings& s) : device(d), shaders(d.ShaderVersionLine()) {
        CreateShadowMap(s);
    }
    ~Impl() {
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTex) glDeleteTextures(1, &shadowTex);
        if (quadVao) glDeleteVertexArrays(1, &quadVao);
        if (quadVbo) glDeleteBuffers(1, &quadVbo);
        if (quadIbo) glDeleteBuffers(1, &quadIbo);
    }

    GraphicsDevice& device;
    ShaderLibrary shaders;
    GpuResources gpu;
    RenderStats* stats = nullptr;
    uint64_t frame = 0;

    unsigned shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    unsigned quadVao = 0, quadVbo = 0, quadIbo = 0;

    // Per-frame scratch, kept to avoid allocating in a steady frame.
    std::vector<MeshItem> opaque, blended, casters, outlines, receivers;
    std::vector<InstanceData> instances;
    std::vector<QuadItem> quadItems;
    std::vector<QuadRun> quadRuns;
    std::vector<TriangleVertex> qv;
    std::vector<uint32_t> qi;
    std::vector<glm::vec3> points;
    std::vector<size_t> ends;
    std::vector<float> alphas;
    std::vector<MeshRenderer*> outlined;

    struct ListEntry {
        const TriangleDrawList* list;
        std::function<void(Renderer&)> overlay;
        int order;
        int id;
    };
    std::vector<ListEntry> lists;
    int nextOverlayId = 1;
    std::vector<std::string> screenshots;
    Engine* engine = nullptr;
    Engine::SystemId drawSystem = 0, presentSystem = 0;

    // Frame state.
    glm::mat4 viewProj{1.f}, shadowMatrix{1.f};
    glm::vec3 cameraPos{0.f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    glm::vec3 toLight{0, 1, 0}, lightColor{1.f}, ambient{0.5f};
    glm::vec3 fogColor{0.6f}, fogParams{0.f, 1.f, 0.f};
    float shadowStrength = 0.f;
    bool haveCamera = false;

    void CreateShadowMap(const Settings& s) {
        shadowSize = s.shadowMapSize > 0 ? s.shadowMapSize : 1;
        glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        // A cleared map reads as "lit everywhere" when shadows are off.
        glClearDepthf(1.f);
        glClear(GL_DEPTH_BUFFER_BIT);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Warning("renderer: the shadow framebuffer is incomplete; shadows are off");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        glGenVertexArrays(1, &quadVao);
        glGenBuffers(1, &quadVbo);
        glGenBuffers(1, &quadIbo);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        const GLsizei stride = sizeof(TriangleVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(TriangleVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(TriangleVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(TriangleVertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        glBindVertexArray(0);
    }

    // ---- frame setup ----------------------------------------------------------------------

    void SetFrameUniforms(const ShaderProgram* p) {
        glUseProgram(p->Id());
        U(p, Uniform::ViewProj, viewProj);
        U(p, Uniform::ShadowMatrix, shadowMatrix);
        U(p, Uniform::CameraPos, cameraPos);
        U(p, Uniform::LightDir, toLight);
        U(p, Uniform::LightColor, lightColor);
        U(p, Uniform::Ambient, ambient);
        U(p, Uniform::FogColor, fogColor);
        U(p, Uniform::FogParams, fogParams);
        U(p, Uniform::ShadowStrength, shadowStrength);
        U(p, Uniform::ShadowTexel, glm::vec2(1.f / static_cast<float>(shadowSize)));
        U(p, Uniform::ViewportSize,
          glm::vec2(static_cast<float>(device.Width()), static_cast<float>(device.Height())));
        USampler(p, Uniform::MainTex, 0);
        USampler(p, Uniform::ShadowMap, 1);
        USampler(p, Uniform::GlowTex, 2);
    }

    void BindTexture(int unit, const TextureUse& t) {
        unsigned id = gpu.Texture(t.image, frame);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, id);
        glBindSampler(static_cast<GLuint>(unit), t.clamp ? gpu.ClampSampler() : gpu.RepeatSampler());
    }

    void SetMaterialUniforms(const ShaderProgram* p, const MeshItem& item) {
        TextureUse main = LookupTexture(item.material, item.block, "_MainTex");
        BindTexture(0, main);
        U(p, Uniform::MainST, main.st);
        if (item.kind == ShaderKind::Glow) {
            TextureUse glow = LookupTexture(item.material, item.block, "_GlowTex");
            if (!glow.image) {
                glow.image = Images::Get("builtin:glowStripe").get();
                glow.clamp = true;
            }
            BindTexture(2, glow);
            U(p, Uniform::GlowST, glow.st);
            U(p, Uniform::ScreenBound,
              LookupVector(item.material, item.block, "_ScreenBound", glm::vec4(0.f)));
        }
    }

    void PointInstances(size_t firstInstance) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.InstanceBuffer());
        const GLsizei stride = sizeof(InstanceData);
        const size_t base = firstInstance * sizeof(InstanceData);
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + 16 * i));
            glVertexAttribDivisor(4 + i, 1);
        }
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
        glVertexAttribDivisor(8, 1);
    }

    void UploadInstances(const std::vector<MeshItem>& items) {
        {
            BuildTimer t(stats->buildMs);
            instances.clear();
            for (const MeshItem& it : items) instances.push_back(InstanceData{it.model, it.color});
        }
        glBindBuffer(GL_ARRAY_BUFFER, gpu.InstanceBuffer());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                     instances.data(), GL_STREAM_DRAW);
    }

    // Draws items in runs of equal state and mesh, one instanced call per run. `setup` picks the
    // program for a run and sets what differs between runs.
    template <class Setup>
    void DrawRuns(const std::vector<MeshItem>& items, bool shadowPass, Setup setup) {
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
                ++stats->drawCalls;
                if (shadowPass) {
                    ++stats->shadowDrawCalls;
                } else {
                    stats->instances += static_cast<int>(j - i);
                    stats->triangles += static_cast<int>((j - i) * static_cast<size_t>(g->indexCount / 3));
                }
            }
            i = j;
        }
        glBindVertexArray(0);
    }

    // ---- collection -----------------------------------------------------------------------

    void Collect(const Camera& cam, const Frustum& frustum, const Frustum* shadowFrustum) {
        opaque.clear();
        blended.clear();
        casters.clear();
        quadItems.clear();
        for (Renderable* r : Renderable::Live()) {
            const Node* node = r->GetNode();
            if (!cam.cullingMask.Contains(node->Layer())) continue;
            Bounds wb;
            const MeshRenderer* mr = nullptr;
            if (r->Kind() == RenderableKind::Mesh) {
                mr = static_cast<const MeshRenderer*>(r);
                const MeshPtr& mesh = mr->GetMesh();
                if (!mesh || mesh->Indices().empty()) continue;
                wb = mesh->GetBounds().Transformed(node->LocalToWorld());
            } else {
                wb = r->WorldBounds();
            }
            bool visible = frustum.Visible(wb);
            if (visible)
                ++stats->visibleRenderers;
            else
                ++stats->culledRenderers;
            float depth = glm::dot(wb.center - cameraPos, cameraForward);

            if (mr) {
                const MeshPtr& mesh = mr->GetMesh();
                const glm::mat4& model = node->LocalToWorld();
                const PropertySet* block = r->HasPropertyBlock() ? &r->PropertyBlock() : nullptr;
                uint64_t blockKey = block ? block->HashWithoutColor() : 0;
                bool first = true;
                for (const Ref<Material>& ref : r->DrawnMaterials()) {
                    const Material* m = ref.Get();
                    if (!m) continue;
                    MeshItem it;
                    it.kind = m->Shader();
                    it.state = m->BatchKey() * 1099511628211ull ^ blockKey;
                    it.meshId = mesh->Id();
                    it.material = m;
                    it.block = block;
                    it.mesh = mesh.get();
                    it.owner = r;
                    it.model = model;
                    it.color = block && block->Has("_Color") ? block->GetColor("_Color") : m->Color();
                    it.bounds = wb;
                    it.depth = depth;
                    it.primary = first;
                    if (first && r->castShadows && !IsBlended(it.kind) && shadowFrustum &&
                        shadowFrustum->Visible(wb))
                        casters.push_back(it);
                    if (visible) (IsBlended(it.kind) ? blended : opaque).push_back(it);
                    first = false;
                }
                continue;
            }
            if (!visible) continue;
            QuadItem q{QuadItem::Kind::Sprite, depth, r};
            if (r->Kind() == RenderableKind::Line) q.kind = QuadItem::Kind::Line;
            if (r->Kind() == RenderableKind::Text) q.kind = QuadItem::Kind::Text;
            quadItems.push_back(q);
        }
        for (LightningBolt* b : LightningBolt::Live())
            if (b->IsActive() && cam.cullingMask.Contains(b->GetNode()->Layer()))
                quadItems.push_back(QuadItem{
                    QuadItem::Kind::Bolt, glm::dot(b->GetNode()->Position() - cameraPos, cameraForward), b});
        for (ParticleRenderer* p : ParticleRenderer::Live()) {
            auto* ps = p->GetComponent<ParticleSystem>();
            if (!ps || ps->Particles().empty() || !cam.cullingMask.Contains(p->GetNode()->Layer())) continue;
            quadItems.push_back(QuadItem{QuadItem::Kind::Particles,
                                         glm::dot(p->GetNode()->Position() - cameraPos, cameraForward), p});
        }
    }

    // ---- passes ---------------------------------------------------------------------------

    void ShadowPass(const glm::mat4& lightViewProj) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        if (casters.empty()) return;
        ShaderProgram* p = shaders.Mesh(kMeshDepth);
        if (!p) return;
        {
            BuildTimer t(stats->buildMs);
            std::sort(casters.begin(), casters.end(),
                      [](const MeshItem& a, const MeshItem& b) { return a.meshId < b.meshId; });
            // Only the mesh matters to depth, so runs are by mesh alone.
            for (auto& c : casters) c.state = 0;
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.f);
        glUseProgram(p->Id());
        U(p, Uniform::ViewProj, lightViewProj);
        DrawRuns(casters, true, [](const MeshItem&, bool) { return true; });
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void MeshPass(std::vector<MeshItem>& items) {
        ShaderProgram* current = nullptr;
        ShaderKind currentKind = ShaderKind::Lit;
        bool any = false;
        DrawRuns(items, false, [&](const MeshItem& it, bool stateChanged) {
            ShaderProgram* p = shaders.Mesh(VariantOf(it.kind));
            if (!p) return false;
            if (p != current) {
                SetFrameUniforms(p);
                current = p;
                stateChanged = true;
            }
            if (!any || it.kind != currentKind) {
                SetBlend(it.kind);
                currentKind = it.kind;
                any = true;
            }
            if (stateChanged) SetMaterialUniforms(p, it);
            return true;
        });
    }

    void DecalPass() {
        if (DecalProjector::Live().empty() || opaque.empty()) return;
        ShaderProgram* p = shaders.Mesh(kMeshProjector);
        if (!p) return;
        SetFrameUniforms(p);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
        for (DecalProjector* d : DecalProjector::Live()) {
            Bounds box = d->WorldBounds();
            receivers.clear();
            for (const MeshItem& it : opaque)
                if (it.primary && !d->ignoreLayers.Contains(it.owner->GetNode()->Layer()) &&
                    Overlap(box, it.bounds)) {
                    receivers.push_back(it);
                    receivers.back().state = 0;
                }
            if (receivers.empty()) continue;
            std::sort(receivers.begin(), receivers.end(),
                      [](const MeshItem& a, const MeshItem& b) { return a.meshId < b.meshId; });
            TextureUse tex;
            glm::vec4 tint = d->color;
            if (d->material) {
                tex = LookupTexture(d->material, nullptr, "_MainTex");
                tint *= d->material->Color();
            }
            if (!tex.image) {
                tex.image = Images::Get(d->texture).get();
                tex.clamp = true;
            }
            BindTexture(0, tex);
            glUseProgram(p->Id());
            U(p, Uniform::MainST, tex.st);
            U(p, Uniform::Tint, tint);
            U(p, Uniform::Projector, d->WorldToProjector());
            U(p, Uniform::ProjectorDir, d->GetNode()->Forward());
            DrawRuns(receivers, false, [](const MeshItem&, bool) { return true; });
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void OutlinePass() {
        outlines.clear();
        for (OutlineHighlight* h : OutlineHighlight::Live()) {
            if (!h->IsOn()) continue;
            outlined.clear();
            h->GetNode()->GetComponentsInChildren<MeshRenderer>(outlined);
            for (MeshRenderer* mr : outlined) {
                if (!mr->IsActiveAndEnabled() || !mr->GetMesh() || mr->GetMesh()->Indices().empty()) continue;
                MeshItem it;
                it.mesh = mr->GetMesh().get();
                it.meshId = it.mesh->Id();
                it.model = mr->GetNode()->LocalToWorld();
                it.color = h->color;
                it.width = h->width;
                uint32_t w;
                std::memcpy(&w, &h->width, sizeof w);
                it.state = w;
                outlines.push_back(it);
            }
        }
        if (outlines.empty()) return;
        ShaderProgram* mark = shaders.Mesh(kMeshDepth);
        ShaderProgram* grow = shaders.Mesh(kMeshOutline);
        if (!mark || !grow) return;
        std::sort(outlines.begin(), outlines.end(), [](const MeshItem& a, const MeshItem& b) {
            return a.state != b.state ? a.state < b.state : a.meshId < b.meshId;
        });
        // Mark the shapes themselves, then draw the grown shapes only outside the marks.
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(mark->Id());
        U(mark, Uniform::ViewProj, viewProj);
        DrawRuns(outlines, false, [](const MeshItem&, bool) { return true; });
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        SetFrameUniforms(grow);
        DrawRuns(outlines, false, [&](const MeshItem& it, bool) {
            U(grow, Uniform::OutlineWidth, it.width);
            U(grow, Uniform::MeshCenter, it.mesh->GetBounds().center);
            return true;
        });
        glEnable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
    }

    void PushRun(unsigned texture, bool clamp, bool additive, const glm::vec4& st, uint32_t first) {
        uint32_t count = static_cast<uint32_t>(qi.size()) - first;
        if (count == 0) return;
        if (!quadRuns.empty()) {
            QuadRun& last = quadRuns.back();
            if (last.texture == texture && last.clamp == clamp && last.additive == additive &&
                last.st == st && last.first + last.count == first) {
                last.count += count;
                return;
            }
        }
        quadRuns.push_back(QuadRun{texture, clamp, additive, st, first, count});
    }

    glm::vec4 Tint(const Renderable* r) {
        const PropertySet* block = r->HasPropertyBlock() ? &r->PropertyBlock() : nullptr;
        if (block && block->Has("_Color")) return block->GetColor("_Color");
        const Material* m = r->SharedMaterial();
        return m ? m->Color() : glm::vec4(1.f);
    }

    void BuildQuads() {
        qv.clear();
        qi.clear();
        quadRuns.clear();
        std::sort(quadItems.begin(), quadItems.end(),
                  [](const QuadItem& a, const QuadItem& b) { return a.depth > b.depth; });
        const glm::vec4 identity(1.f, 1.f, 0.f, 0.f);
        const double now = Time::GameTimeAsDouble();
        for (const QuadItem& q : quadItems) {
            uint32_t first = static_cast<uint32_t>(qi.size());
            switch (q.kind) {
                case QuadItem::Kind::Sprite: {
                    auto* s = static_cast<const SpriteRenderer*>(q.object);
                    if (!s->sprite) break;
                    auto image = s->sprite->Image();
                    AppendSprite(qv, qi, *s, s->GetNode()->LocalToWorld(), s->color * Tint(s));
                    const Material* m = s->SharedMaterial();
                    PushRun(gpu.Texture(image.get(), frame), true, m && m->Shader() == ShaderKind::Additive,
                            identity, first);
                    break;
                }
                case QuadItem::Kind::Text: {
                    auto* t = static_cast<const TextLabel3D*>(q.object);
                    AppendGlyphs(qv, qi, t->Glyphs(), t->GetNode()->LocalToWorld(), t->color * Tint(t));
                    PushRun(gpu.Texture(FontAtlas::Default().Image().get(), frame), true, false, identity,
                            first);
                    break;
                }
                case QuadItem::Kind::Line: {
                    auto* l = static_cast<const LineRenderer*>(q.object);
                    points.clear();
                    l->WorldPoints(points);
                    RibbonStyle style;
                    style.startWidth = l->startWidth;
                    style.endWidth = l->endWidth;
                    glm::vec4 tint = Tint(l);
                    style.startColor = l->startColor * tint;
                    style.endColor = l->endColor * tint;
                    style.loop = l->loop;
                    style.tile = l->textureMode == LineRenderer::TextureMode::Tile;
                    if (l->alignment == LineRenderer::Alignment::TransformZ)
                        style.fixedNormal = l->GetNode()->Forward();
                    AppendRibbon(qv, qi, points.data(), points.size(), style, cameraPos);
                    const Material* m = l->SharedMaterial();
                    TextureUse tex =
                        LookupTexture(m, l->HasPropertyBlock() ? &l->PropertyBlock() : nullptr, "_MainTex");
                    PushRun(gpu.Texture(tex.image, frame), tex.clamp,
                            m && m->Shader() == ShaderKind::Additive, tex.st, first);
                    break;
                }
                case QuadItem::Kind::Bolt: {
                    auto* b = static_cast<const LightningBolt*>(q.object);
                    points.clear();
                    ends.clear();
                    alphas.clear();
                    b->BuildStrikes(now, points, ends, alphas);
                    size_t start = 0;
                    for (size_t k = 0; k < ends.size(); ++k) {
                        RibbonStyle glow;
                        glow.startWidth = glow.endWidth = b->width * 4.f;
                        glow.startColor = glow.endColor = b->color * glm::vec4(1, 1, 1, 0.35f * alphas[k]);
                        AppendRibbon(qv, qi, points.data() + start, ends[k] - start, glow, cameraPos);
                        RibbonStyle core;
                        core.startWidth = core.endWidth = b->width;
                        core.startColor = core.endColor =
                            glm::vec4(glm::mix(glm::vec3(b->color), glm::vec3(1.f), 0.6f), alphas[k]);
                        AppendRibbon(qv, qi, points.data() + start, ends[k] - start, core, cameraPos);
                        start = ends[k];
                    }
                    PushRun(gpu.Texture(Images::Get("builtin:softLine").get(), frame), true, true, identity,
                            first);
                    break;
                }
                case QuadItem::Kind::Particles: {
                    auto* pr = static_cast<const ParticleRenderer*>(q.object);
                    auto* ps = pr->GetComponent<ParticleSystem>();
                    for (const Particle& p : ps->Particles())
                        AppendBillboard(qv, qi, ps->WorldPosition(p), p.size * pr->sizeScale, cameraRight,
                                        cameraUp, ToBytes(p.color * pr->tint));
                    PushRun(gpu.Texture(Images::Get(pr->texture).get(), frame), true,
                            pr->blend == ParticleRenderer::Blend::Additive, identity, first);
                    break;
                }
            }
        }
    }

    void DrawQuadRuns(const glm::mat4& vp, bool screen) {
        if (quadRuns.empty()) return;
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(qv.size() * sizeof(TriangleVertex)), qv.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(qi.size() * sizeof(uint32_t)),
                     qi.data(), GL_STREAM_DRAW);
        ShaderProgram* current = nullptr;
        for (const QuadRun& r : quadRuns) {
            ShaderProgram* p = shaders.Quad(r.additive ? static_cast<uint32_t>(kQuadAdditive) : 0u);
            if (!p) continue;
            if (p != current) {
                glUseProgram(p->Id());
                U(p, Uniform::ViewProj, vp);
                U(p, Uniform::CameraPos, cameraPos);
                U(p, Uniform::FogColor, fogColor);
                U(p, Uniform::FogParams, screen ? glm::vec3(0.f, 1.f, 0.f) : fogParams);
                USampler(p, Uniform::MainTex, 0);
                current = p;
            }
            SetQuadBlend(r.additive);
            U(p, Uniform::MainST, r.st);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, r.texture);
            glBindSampler(
                0, screen ? gpu.ScreenSampler() : (r.clamp ? gpu.ClampSampler() : gpu.RepeatSampler()));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)));
            ++stats->drawCalls;
        }
        glBindVertexArray(0);
    }

    void DrawScene(Camera& cam, const Settings& settings) {
        const Node* cn = cam.GetNode();
        glm::mat4 view = cam.ViewMatrix(), proj = cam.ProjectionMatrix();
        viewProj = proj * view;
        cameraPos = cn->Position();
        cameraForward = cn->Forward();
        cameraRight = cn->Right();
        cameraUp = cn->Up();
        glm::vec4 clear = cam.clearColor;
        fogColor = cam.fogColor.a > 0.f ? glm::vec3(cam.fogColor) : glm::vec3(clear);
        fogParams = glm::vec3(cam.fogStart, cam.fogEnd, std::clamp(cam.fogMax, 0.f, 1.f));

        DirectionalLight* sun = DirectionalLight::Main();
        glm::vec3 lightForward =
            sun ? sun->GetNode()->Forward() : math::Euler(50.f, -30.f, 0.f) * glm::vec3(0, 0, 1);
        toLight = -glm::normalize(lightForward);
        lightColor = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(1.f, 0.94f, 0.82f);
        ambient = sun ? glm::vec3(sun->ambientColor) : glm::vec3(0.50f, 0.55f, 0.64f);
        bool shadows = settings.shadowMapSize > 0 && (!sun || sun->shadows);
        shadowStrength = shadows ? (sun ? std::clamp(sun->shadowStrength, 0.f, 1.f) : 0.6f) : 0.f;

        // The shadowed square follows where the camera looks at the ground, snapped to whole
        // texels so shadows do not shimmer as the camera glides.
        glm::mat4 lightViewProj(1.f);
        if (shadows) {
            glm::vec3 focus = cameraPos + cameraForward * 20.f;
            if (cameraForward.y < -0.05f) {
                float t = -cameraPos.y / cameraForward.y;
                if (t > 0.f) focus = cameraPos + cameraForward * std::min(t, 80.f);
            }
            float r = settings.shadowDistance;
            glm::vec3 up = std::abs(lightForward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            glm::mat4 lv = glm::lookAt(glm::vec3(0.f), lightForward, up);
            glm::vec3 f = glm::vec3(lv * glm::vec4(focus, 1.f));
            float texel = 2.f * r / static_cast<float>(shadowSize);
            f.x = std::floor(f.x / texel) * texel;
            f.y = std::floor(f.y / texel) * texel;
            glm::mat4 lp = glm::ortho(f.x - r, f.x + r, f.y - r, f.y + r, -f.z - 120.f, -f.z + 120.f);
            lightViewProj = lp * lv;
            glm::mat4 bias =
                glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
            shadowMatrix = bias * lightViewProj;
        } else {
            shadowMatrix = glm::mat4(0.f);
        }

        Frustum frustum(viewProj);
        Frustum shadowFrustum(lightViewProj);
        {
            BuildTimer t(stats->buildMs);
            Collect(cam, frustum, shadows ? &shadowFrustum : nullptr);
            std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
                if (a.kind != b.kind) return a.kind < b.kind;
                if (a.state != b.state) return a.state < b.state;
                return a.meshId < b.meshId;
            });
            // Back to front; equal neighbours still share a draw.
            std::stable_sort(blended.begin(), blended.end(),
                             [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
        }

        if (shadows) ShadowPass(lightViewProj);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glBindSampler(1, 0);

        device.BindTarget();
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(clear.r, clear.g, clear.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);

        MeshPass(opaque);
        DecalPass();
        OutlinePass();

        glEnable(GL_CULL_FACE);
        MeshPass(blended);

        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        {
            BuildTimer t(stats->buildMs);
            BuildQuads();
        }
        DrawQuadRuns(viewProj, false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glUseProgram(0);
    }

    void DrawList(const TriangleDrawList& list) {
        if (list.commands.empty() || list.vertices.empty()) return;
        const glm::mat4 screen = glm::ortho(0.f, static_cast<float>(device.Width()), 0.f,
                                            static_cast<float>(device.Height()), -1.f, 1.f);
        qv.assign(list.vertices.begin(), list.vertices.end());
        qi.assign(list.indices.begin(), list.indices.end());
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        // Commands of one space in a row go out together.
        size_t i = 0;
        while (i < list.commands.size()) {
            TriangleSpace space = list.commands[i].space;
            quadRuns.clear();
            for (; i < list.commands.size() && list.commands[i].space == space; ++i) {
                const TriangleCommand& c = list.commands[i];
                if (c.indexCount == 0 || c.firstIndex + c.indexCount > qi.size()) continue;
                quadRuns.push_back(QuadRun{gpu.Texture(c.texture.get(), frame), true, false,
                                           glm::vec4(1.f, 1.f, 0.f, 0.f), c.firstIndex, c.indexCount});
            }
            bool world = space == TriangleSpace::World;
            if (world && !haveCamera) continue;
            if (world)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            DrawQuadRuns(world ? viewProj : screen, true);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
};

Renderer::Renderer(GraphicsDevice& device) : Renderer(device, Settings{}) {}

Renderer::Renderer(GraphicsDevice& device, Settings settings)
    : device_(device), settings_(settings), impl_(std::make_unique<Impl>(device, settings)) {
    impl_->stats = &stats_;
    gCurrent = this;
    if (settings_.registerWithEngine) {
        if (Engine* e = Engine::CurrentOrNull()) {
            impl_->engine = e;
            impl_->drawSystem = e->AddSystem(Phase::Render, 0, [this] { RenderFrame(); });
            impl_->presentSystem = e->AddSystem(Phase::Render, 1000, [this] { Present(); });
        }
    }
}

Renderer::~Renderer() {
    if (impl_->engine && Engine::CurrentOrNull() == impl_->engine) {
        impl_->engine->RemoveSystem(impl_->drawSystem);
        impl_->engine->RemoveSystem(impl_->presentSystem);
    }
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::Current() {
    return gCurrent;
}

void Renderer::RenderFrame() {
    stats_ = RenderStats{};
    ++impl_->frame;
    device_.BeginFrame();
    Camera* cam = Camera::Main();
    impl_->haveCamera = cam != nullptr;
    if (cam) {
        impl_->DrawScene(*cam, settings_);
    } else {
        device_.BindTarget();
        glDepthMask(GL_TRUE);
        glClearColor(0.58f, 0.78f, 0.92f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Lists and overlays in order; an overlay may add or remove entries while it runs.
    auto& lists = impl_->lists;
    std::stable_sort(lists.begin(), lists.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    for (size_t i = 0; i < lists.size(); ++i) {
        if (lists[i].list) {
            impl_->DrawList(*lists[i].list);
        } else if (lists[i].overlay) {
            auto fn = lists[i].overlay;
            fn(*this);
        }
    }
    impl_->gpu.Sweep(impl_->frame);
}

void Renderer::Present() {
    for (const std::string& path : impl_->screenshots) Screenshot(path);
    impl_->screenshots.clear();
    device_.Present();
}

void Renderer::DrawTriangles(const TriangleDrawList& list) {
    device_.BindTarget();
    impl_->DrawList(list);
}

void Renderer::AddTriangleList(const TriangleDrawList* list, int order) {
    if (!list) return;
    RemoveTriangleList(list);
    impl_->lists.push_back(Impl::ListEntry{list, nullptr, order, 0});
}

void Renderer::RemoveTriangleList(const TriangleDrawList* list) {
    std::erase_if(impl_->lists, [list](const Impl::ListEntry& e) { return e.list == list; });
}

int Renderer::AddOverlay(std::function<void(Renderer&)> draw, int order) {
    int id = impl_->nextOverlayId++;
    impl_->lists.push_back(Impl::ListEntry{nullptr, std::move(draw), order, id});
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(impl_->lists, [id](const Impl::ListEntry& e) { return !e.list && e.id == id; });
}

void Renderer::RequestScreenshot(std::string path) {
    impl_->screenshots.push_back(std::move(path));
}

bool Renderer::Screenshot(const std::string& path) {
    return device_.Screenshot(path);
}

}  // namespace holdout
