/*
 * Does the steps that a frame's mesh passes have in common: camera state, uniforms, texture
 * binding, stencil marks and per-instance data. SetCamera copies the camera into plain fields,
 * which SetFrameUniforms hands to a program, so it has to run first. For a draw, DrawRuns in the
 * header uploads a whole list once, then points the attributes at each run's first item and counts
 * the run. The stats pointer must be set before drawing, as the timer and counters write through
 * it.
 */
#include "platform/render/FrameContext.h"

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Images.h"
#include "platform/render/PropertySet.h"
#include "platform/scene/Node.h"

namespace holdout {

// Useful as the difference of two readings on the same thread. 2 s and 500000 ns give 2000.5.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

Frustum::Frustum(const glm::mat4& m) {
    glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
    // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the last row plus
    // or minus another. Dividing by the normal's length makes the plane give distances; the tiny
    // floor avoids a division by zero.
    glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) planes[i] = p[i] / std::max(glm::length(glm::vec3(p[i])), 1e-12f);
}

bool Frustum::Visible(const Bounds& b) const {
    for (const glm::vec4& p : planes) {
        glm::vec3 n(p);
        // The last term is the box's reach along the normal, so a box is rejected only when it
        // lies wholly outside one plane. With normal (1, 0, 0), p.w 5, centre x -7 and extent 1
        // the sum is -1: hidden. A box just outside a corner may still pass.
        if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0.f) return false;
    }
    return true;
}

bool Overlap(const Bounds& a, const Bounds& b) {
    glm::vec3 d = glm::abs(a.center - b.center), e = a.extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

TextureUse LookupTexture(const Material* m, const PropertySet* block, std::string_view name) {
    const TextureSlot* slot = block ? block->GetTexture(name) : nullptr;
    // A block slot without an image gives way to the material's slot as a whole, scale, offset and
    // wrap included.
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

// glUniform calls write to the program in use, so p must be current for this and the setters
// below.
void SetUniform(const ShaderProgram* p, Uniform u, const glm::mat4& m) {
    if (p->Location(u) >= 0) glUniformMatrix4fv(p->Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void SetUniform(const ShaderProgram* p, Uniform u, const glm::vec4& v) {
    if (p->Location(u) >= 0) glUniform4fv(p->Location(u), 1, glm::value_ptr(v));
}
void SetUniform(const ShaderProgram* p, Uniform u, const glm::vec3& v) {
    if (p->Location(u) >= 0) glUniform3fv(p->Location(u), 1, glm::value_ptr(v));
}
void SetUniform(const ShaderProgram* p, Uniform u, const glm::vec2& v) {
    if (p->Location(u) >= 0) glUniform2fv(p->Location(u), 1, glm::value_ptr(v));
}
void SetUniform(const ShaderProgram* p, Uniform u, float v) {
    if (p->Location(u) >= 0) glUniform1f(p->Location(u), v);
}
void SetSampler(const ShaderProgram* p, Uniform u, int unit) {
    if (p->Location(u) >= 0) glUniform1i(p->Location(u), unit);
}

void FrameContext::SetCamera(const Camera& cam) {
    const Node* cn = cam.GetNode();
    viewProj = cam.ProjectionMatrix() * cam.ViewMatrix();
    cameraPos = cn->Position();
    cameraForward = cn->Forward();
    cameraRight = cn->Right();
    cameraUp = cn->Up();
    glm::vec4 clear = cam.clearColor;
    // With a fog alpha of 0 the clear colour is used, so distant things fade into the background.
    fogColor = cam.fogColor.a > 0.f ? glm::vec3(cam.fogColor) : glm::vec3(clear);
    fogParams = glm::vec3(cam.fogStart, cam.fogEnd, std::clamp(cam.fogMax, 0.f, 1.f));
}

void FrameContext::SetFrameUniforms(const ShaderProgram* p) {
    glUseProgram(p->Id());
    SetUniform(p, Uniform::ViewProj, viewProj);
    SetUniform(p, Uniform::ShadowMatrix, shadowMatrix);
    SetUniform(p, Uniform::CameraPos, cameraPos);
    SetUniform(p, Uniform::LightDir, toLight);
    SetUniform(p, Uniform::LightColor, lightColor);
    SetUniform(p, Uniform::Ambient, ambient);
    SetUniform(p, Uniform::FogColor, fogColor);
    SetUniform(p, Uniform::FogParams, fogParams);
    SetUniform(p, Uniform::ShadowStrength, shadowStrength);
    SetUniform(p, Uniform::ShadowTexel, shadowTexel);
    SetUniform(p, Uniform::ViewportSize,
               glm::vec2(static_cast<float>(device.Width()), static_cast<float>(device.Height())));
    SetSampler(p, Uniform::MainTex, 0);
    SetSampler(p, Uniform::ShadowMap, 1);
    SetSampler(p, Uniform::GlowTex, 2);
}

void FrameContext::BindTexture(int unit, const TextureUse& t) {
    unsigned id = gpu.Texture(t.image, frame);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id);
    // A sampler object overrides the texture's own settings, so one image can repeat in one draw
    // and clamp in another.
    glBindSampler(static_cast<GLuint>(unit), t.clamp ? gpu.ClampSampler() : gpu.RepeatSampler());
}

void FrameContext::SetMaterialUniforms(const ShaderProgram* p, const MeshItem& item) {
    TextureUse main = LookupTexture(item.material, item.block, "_MainTex");
    BindTexture(0, main);
    SetUniform(p, Uniform::MainST, main.st);
    if (item.kind == ShaderKind::Glow) {
        TextureUse glow = LookupTexture(item.material, item.block, "_GlowTex");
        // Only image and wrap are replaced; a scale and offset from the slot still apply.
        if (!glow.image) {
            glow.image = Images::Get("builtin:glowStripe").get();
            glow.clamp = true;
        }
        BindTexture(2, glow);
        SetUniform(p, Uniform::GlowST, glow.st);
        SetUniform(p, Uniform::ScreenBound,
                   LookupVector(item.material, item.block, "_ScreenBound", glm::vec4(0.f)));
    }
}

bool FrameContext::MarkStencil(const std::vector<MeshItem>& items) {
    ShaderProgram* mark = shaders.Mesh(kMeshDepth);
    if (!mark) return false;
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(mark->Id());
    SetUniform(mark, Uniform::ViewProj, viewProj);
    DrawRuns(items, false, [](const MeshItem&, bool) { return true; });
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The replace operation stays in force, so a later fragment that passes marks its own pixel
    // and shuts out those after it. Depth writes stay off too, until the caller restores them.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    return true;
}

void FrameContext::PointInstances(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, gpu.InstanceBuffer());
    const GLsizei stride = sizeof(InstanceData);
    // ES 3.0 has no base-instance draw, so the pointers move instead: a run starting at 3 gives
    // base 240, matrix columns at 240, 256, 272 and 288 and the colour at 304. The VAO must
    // already be bound, since it records these pointers.
    const size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 16 * i));
        glVertexAttribDivisor(4 + i, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribDivisor(8, 1);
}

void FrameContext::UploadInstances(const std::vector<MeshItem>& items) {
    {
        BuildTimer t(stats->buildMs);
        instances_.clear();
        // Same order as items, so an item's index is also its instance index, which PointInstances
        // relies on.
        for (const MeshItem& it : items) instances_.push_back(InstanceData{it.model, it.color});
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.InstanceBuffer());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
}

void FrameContext::CountRun(const GpuMesh& g, size_t count, bool shadowPass) {
    ++stats->drawCalls;
    // Shadow runs add to both call counts but not to instances or triangles. Outside the shadow
    // pass, ten copies of a 36-index mesh add one call, 10 instances and 120 triangles.
    if (shadowPass) {
        ++stats->shadowDrawCalls;
    } else {
        stats->instances += static_cast<int>(count);
        stats->triangles += static_cast<int>(count * static_cast<size_t>(g.indexCount / 3));
    }
}

}  // namespace holdout
