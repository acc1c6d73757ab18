/*
 * Fits an orthographic light view around the camera's focus and renders caster depth into a
 * texture set up for comparison sampling. Within a frame Prepare must come before Draw, which uses
 * the matrix it stores, and casters are expected in the context by then. Draw leaves its own
 * framebuffer and viewport set, so the next pass must set both. The empty flag carries over
 * between frames to skip needless clears.
 */
#include "platform/render/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"

namespace holdout {

ShadowPass::ShadowPass(int mapSize) : size_(mapSize > 0 ? mapSize : 1) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the result of testing a reference depth against the map
    // instead of the depth itself, as GLSL shadow samplers require.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // A cleared map reads as "lit everywhere" when shadows are off.
    glClearDepthf(1.f);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("renderer: the shadow framebuffer is incomplete; shadows are off");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowPass::~ShadowPass() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowPass::Prepare(FrameContext& ctx, const glm::vec3& lightForward, float distance, bool on) {
    ctx.shadowTexel = glm::vec2(1.f / static_cast<float>(size_));
    lightViewProj_ = glm::mat4(1.f);
    if (!on) {
        ctx.shadowMatrix = glm::mat4(0.f);
        return;
    }
    // The shadowed square follows where the camera looks at the ground, snapped to whole
    // texels so shadows do not shimmer as the camera glides.
    glm::vec3 focus = ctx.cameraPos + ctx.cameraForward * 20.f;
    // The ground is the plane y = 0: from height 10 with forward y -0.5, t is 20. A level or
    // upward view has no usable hit and keeps the point 20 units ahead; the cap of 80 holds the
    // square near the camera at shallow angles.
    if (ctx.cameraForward.y < -0.05f) {
        float t = -ctx.cameraPos.y / ctx.cameraForward.y;
        if (t > 0.f) focus = ctx.cameraPos + ctx.cameraForward * std::min(t, 80.f);
    }
    float r = distance;
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light switches to z.
    glm::vec3 up = std::abs(lightForward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lv = glm::lookAt(glm::vec3(0.f), lightForward, up);
    glm::vec3 f = glm::vec3(lv * glm::vec4(focus, 1.f));
    // World size of one texel: r = 32 with 1024 texels gives 0.0625, so f.x = 1.03 snaps to 1.0.
    // The snapping holds still because lv looks from the origin and depends on the light direction
    // alone.
    float texel = 2.f * r / static_cast<float>(size_);
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    // The view looks down -z, so the focus lies at depth -f.z, and casters up to 120 units before
    // or behind it fit.
    glm::mat4 lp = glm::ortho(f.x - r, f.x + r, f.y - r, f.y + r, -f.z - 120.f, -f.z + 120.f);
    lightViewProj_ = lp * lv;
    // Maps clip space -1..1 to the 0..1 range of texture coordinates and stored depth.
    glm::mat4 bias =
        glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    ctx.shadowMatrix = bias * lightViewProj_;
}

void ShadowPass::Draw(FrameContext& ctx) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so writes must be on before the clear below.
    glDepthMask(GL_TRUE);
    if (ctx.casters.empty() && empty_) return;
    glClear(GL_DEPTH_BUFFER_BIT);
    // Stays true when there are no casters or no depth program, as the map is then just cleared.
    empty_ = true;
    if (ctx.casters.empty()) return;
    ShaderProgram* p = ctx.shaders.Mesh(kMeshDepth);
    if (!p) return;
    empty_ = false;
    {
        BuildTimer t(ctx.stats->buildMs);
        std::sort(ctx.casters.begin(), ctx.casters.end(),
                  [](const MeshItem& a, const MeshItem& b) { return a.meshId < b.meshId; });
        // Only the mesh matters to depth, so runs are by mesh alone.
        for (auto& c : ctx.casters) c.state = 0;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away from the light, more on steep slopes, so lit surfaces do not shadow
    // themselves.
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(p->Id());
    SetUniform(p, Uniform::ViewProj, lightViewProj_);
    ctx.DrawRuns(ctx.casters, true, [](const MeshItem&, bool) { return true; });
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ShadowPass::BindMap() const {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A sampler object on this unit would override the texture's own filter and comparison
    // settings.
    glBindSampler(1, 0);
}

}  // namespace holdout
