/*
 * Turns depth-sorted sprites, labels, lines, bolts and particles, or a ready-made triangle list,
 * into a few blended indexed draws. Draw has Build fill the scratch vertex and index arrays, with
 * PushRun recording which index range uses which texture and blend, and DrawRuns then uploads the
 * arrays and issues a call per run. DrawList skips Build and makes runs from a list's commands,
 * drawing from the list's own arrays. Both paths share runs_ and the same GL buffers, so a path
 * must finish drawing before the other refills them.
 */
#include "platform/render/QuadPass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Images.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/QuadGeometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {
namespace {

void SetQuadBlend(bool additive) {
    glEnable(GL_BLEND);
    if (additive)
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Needs a current GL context. The attribute locations 0, 1 and 2 and the TriangleVertex offsets
// are recorded in the vertex array here, so a change to that struct or to the shader inputs must
// be matched in this setup.
QuadPass::QuadPass() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(TriangleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(TriangleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(TriangleVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalized, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(TriangleVertex, color)));
    // The index buffer binding belongs to the vertex array, so it is made while vao_ is bound.
    // DrawRuns relies on this: it binds vao_ and uploads indices without binding ibo_ again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
}

QuadPass::~QuadPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

// The inner scope ends the timer before DrawRuns, keeping buffer uploads and draw calls out of
// buildMs. Depth and culling state are not touched here, so they are whatever the caller has set.
void QuadPass::Draw(FrameContext& ctx) {
    {
        BuildTimer t(ctx.stats->buildMs);
        Build(ctx);
    }
    DrawRuns(ctx, ctx.viewProj, false, vertices_, indices_);
}

// Call after appending an item's triangles, with `first` being the index count from before.
// Merging looks only at the last run, which keeps the back-to-front order: two sprites of 6
// indices each with equal state become one run of 12, but a different texture between them keeps
// them apart. An item that appended nothing adds no run.
void QuadPass::PushRun(unsigned texture, bool clamp, bool additive, const glm::vec4& st, uint32_t first) {
    uint32_t count = static_cast<uint32_t>(indices_.size()) - first;
    if (count == 0) return;
    if (!runs_.empty()) {
        QuadRun& last = runs_.back();
        if (last.texture == texture && last.clamp == clamp && last.additive == additive && last.st == st &&
            last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    runs_.push_back(QuadRun{texture, clamp, additive, st, first, count});
}

// A "_Color" in the property block replaces the material's colour instead of multiplying it; with
// neither, the tint is white and leaves the item's own colour unchanged.
glm::vec4 QuadPass::Tint(const Renderable* r) {
    const PropertySet* block = r->HasPropertyBlock() ? &r->PropertyBlock() : nullptr;
    if (block && block->Has("_Color")) return block->GetColor("_Color");
    const Material* m = r->SharedMaterial();
    return m ? m->Color() : glm::vec4(1.f);
}

void QuadPass::Build(FrameContext& ctx) {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    // Farthest first, since blending needs what lies behind to be in the frame already. This
    // reorders the frame's item list in place.
    std::sort(ctx.quadItems.begin(), ctx.quadItems.end(),
              [](const QuadItem& a, const QuadItem& b) { return a.depth > b.depth; });
    const glm::vec4 identity(1.f, 1.f, 0.f, 0.f);
    // Read once, so the bolts of a frame are all built for the same moment.
    const double now = Time::GameTimeAsDouble();
    for (const QuadItem& q : ctx.quadItems) {
        uint32_t first = static_cast<uint32_t>(indices_.size());
        // The kind tag alone decides the cast of q.object, so whoever queues an item must set a
        // kind that matches the object's real type.
        switch (q.kind) {
            case QuadItem::Kind::Sprite: {
                auto* s = static_cast<const SpriteRenderer*>(q.object);
                if (!s->sprite) break;
                auto image = s->sprite->Image();
                AppendSprite(vertices_, indices_, *s, s->GetNode()->LocalToWorld(), s->color * Tint(s));
                const Material* m = s->SharedMaterial();
                PushRun(ctx.gpu.Texture(image.get(), ctx.frame), true,
                        m && m->Shader() == ShaderKind::Additive, identity, first);
                break;
            }
            case QuadItem::Kind::Text: {
                auto* t = static_cast<const TextLabel3D*>(q.object);
                AppendGlyphs(vertices_, indices_, t->Glyphs(), t->GetNode()->LocalToWorld(),
                             t->color * Tint(t));
                // Labels share the default font atlas, so those next to each other in depth order
                // merge into one run. The blend is ordinary alpha whatever the label's material
                // says.
                PushRun(ctx.gpu.Texture(FontAtlas::Default().Image().get(), ctx.frame), true, false, identity,
                        first);
                break;
            }
            case QuadItem::Kind::Line: {
                auto* l = static_cast<const LineRenderer*>(q.object);
                points_.clear();
                l->WorldPoints(points_);
                RibbonStyle style;
                style.startWidth = l->startWidth;
                style.endWidth = l->endWidth;
                glm::vec4 tint = Tint(l);
                style.startColor = l->startColor * tint;
                style.endColor = l->endColor * tint;
                style.loop = l->loop;
                style.tile = l->textureMode == LineRenderer::TextureMode::Tile;
                // Otherwise fixedNormal stays zero, which makes AppendRibbon turn the ribbon
                // toward the camera.
                if (l->alignment == LineRenderer::Alignment::TransformZ)
                    style.fixedNormal = l->GetNode()->Forward();
                AppendRibbon(vertices_, indices_, points_.data(), points_.size(), style, ctx.cameraPos);
                const Material* m = l->SharedMaterial();
                TextureUse tex =
                    LookupTexture(m, l->HasPropertyBlock() ? &l->PropertyBlock() : nullptr, "_MainTex");
                PushRun(ctx.gpu.Texture(tex.image, ctx.frame), tex.clamp,
                        m && m->Shader() == ShaderKind::Additive, tex.st, first);
                break;
            }
            case QuadItem::Kind::Bolt: {
                auto* b = static_cast<const LightningBolt*>(q.object);
                points_.clear();
                ends_.clear();
                alphas_.clear();
                // The strikes arrive as one flat point list. ends_ holds the index just past each
                // strike's last point and alphas_ its opacity, so ends_ of 5 and 9 mean points 0
                // to 4 and 5 to 8.
                b->BuildStrikes(now, points_, ends_, alphas_);
                size_t start = 0;
                for (size_t k = 0; k < ends_.size(); ++k) {
                    // Each strike is drawn twice: a faint halo four times as wide, then a core
                    // mixed 60% toward white, so a channel of 0.2 becomes 0.2 * 0.4 + 0.6 = 0.68.
                    // Both ribbons of all strikes go into a single additive run.
                    RibbonStyle glow;
                    glow.startWidth = glow.endWidth = b->width * 4.f;
                    glow.startColor = glow.endColor = b->color * glm::vec4(1, 1, 1, 0.35f * alphas_[k]);
                    AppendRibbon(vertices_, indices_, points_.data() + start, ends_[k] - start, glow,
                                 ctx.cameraPos);
                    RibbonStyle core;
                    core.startWidth = core.endWidth = b->width;
                    core.startColor = core.endColor =
                        glm::vec4(glm::mix(glm::vec3(b->color), glm::vec3(1.f), 0.6f), alphas_[k]);
                    AppendRibbon(vertices_, indices_, points_.data() + start, ends_[k] - start, core,
                                 ctx.cameraPos);
                    start = ends_[k];
                }
                PushRun(ctx.gpu.Texture(Images::Get("builtin:softLine").get(), ctx.frame), true, true,
                        identity, first);
                break;
            }
            case QuadItem::Kind::Particles: {
                auto* pr = static_cast<const ParticleRenderer*>(q.object);
                auto* ps = pr->GetComponent<ParticleSystem>();
                // A particle system is sorted as one item, so its particles are drawn in the order
                // Particles() gives them, not by their own depth.
                for (const Particle& p : ps->Particles())
                    AppendBillboard(vertices_, indices_, ps->WorldPosition(p), p.size * pr->sizeScale,
                                    ctx.cameraRight, ctx.cameraUp, ToBytes(p.color * pr->tint));
                PushRun(ctx.gpu.Texture(Images::Get(pr->texture).get(), ctx.frame), true,
                        pr->blend == ParticleRenderer::Blend::Additive, identity, first);
                break;
            }
        }
    }
}

// Draws what is in runs_, whose ranges must refer to the `indices` passed in. `screen` marks
// triangle lists, world-space ones included: it selects the screen sampler, fixed fog parameters
// and the list counter.
void QuadPass::DrawRuns(FrameContext& ctx, const glm::mat4& vp, bool screen,
                        const std::vector<TriangleVertex>& vertices, const std::vector<uint32_t>& indices) {
    if (runs_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TriangleVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    ShaderProgram* current = nullptr;
    for (const QuadRun& r : runs_) {
        ShaderProgram* p = ctx.shaders.Quad(r.additive ? static_cast<uint32_t>(kQuadAdditive) : 0u);
        if (!p) continue;
        // Uniform values stay with their program, so the shared ones are set only when the program
        // changes; the texture transform differs between runs and is set for each.
        if (p != current) {
            glUseProgram(p->Id());
            SetUniform(p, Uniform::ViewProj, vp);
            SetUniform(p, Uniform::CameraPos, ctx.cameraPos);
            SetUniform(p, Uniform::FogColor, ctx.fogColor);
            SetUniform(p, Uniform::FogParams, screen ? glm::vec3(0.f, 1.f, 0.f) : ctx.fogParams);
            SetSampler(p, Uniform::MainTex, 0);
            current = p;
        }
        SetQuadBlend(r.additive);
        SetUniform(p, Uniform::MainST, r.st);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glBindSampler(0, screen ? ctx.gpu.ScreenSampler()
                                : (r.clamp ? ctx.gpu.ClampSampler() : ctx.gpu.RepeatSampler()));
        // The last argument is a byte offset into the index buffer: a run starting at index 6
        // begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)));
        ++ctx.stats->drawCalls;
        ++(screen ? ctx.stats->listDrawCalls : ctx.stats->quadDrawCalls);
    }
    glBindVertexArray(0);
}

void QuadPass::DrawList(FrameContext& ctx, const TriangleDrawList& list) {
    if (list.commands.empty() || list.vertices.empty()) return;
    // Screen vertices are in pixels with the origin at the bottom left and y up; at a width of
    // 1920, x = 960 lands in the middle.
    const glm::mat4 screen = glm::ortho(0.f, static_cast<float>(ctx.device.Width()), 0.f,
                                        static_cast<float>(ctx.device.Height()), -1.f, 1.f);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Commands of one space in a row go out together, straight from the list's own arrays.
    size_t i = 0;
    while (i < list.commands.size()) {
        TriangleSpace space = list.commands[i].space;
        runs_.clear();
        for (; i < list.commands.size() && list.commands[i].space == space; ++i) {
            const TriangleCommand& c = list.commands[i];
            // A range past the end would make GL read outside the index buffer: with 12 indices, a
            // command at 6 with a count of 9 reaches 15 and is dropped.
            if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
            // Neighbouring commands with one texture whose triangles follow on go out as one draw.
            const unsigned texture = ctx.gpu.Texture(c.texture.get(), ctx.frame);
            // Texture and adjacency are enough to compare, because clamp, blend and texture
            // transform are the same for all runs made here.
            if (!runs_.empty() && runs_.back().texture == texture &&
                runs_.back().first + runs_.back().count == c.firstIndex) {
                runs_.back().count += c.indexCount;
                continue;
            }
            runs_.push_back(
                QuadRun{texture, true, false, glm::vec4(1.f, 1.f, 0.f, 0.f), c.firstIndex, c.indexCount});
        }
        bool world = space == TriangleSpace::World;
        // The inner loop has already moved i past this group, so skipping it still advances the
        // outer loop.
        if (world && !ctx.haveCamera) continue;
        // World panels are hidden by nearer scene geometry; other commands ignore depth. Neither
        // writes depth.
        if (world)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        DrawRuns(ctx, world ? ctx.viewProj : screen, true, list.vertices, list.indices);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace holdout
