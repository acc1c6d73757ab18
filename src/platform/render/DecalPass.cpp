/*
 * Redraws, for each live decal, the opaque meshes its box reaches, using a shader that is given
 * the world-to-projector matrix. Render state is set once before the loop, and after drawing only
 * the polygon offset is switched off, so blending stays on and depth writes stay off for whatever
 * runs next.
 */
#include "platform/render/DecalPass.h"

#include <algorithm>

#include "platform/render/DecalProjector.h"
#include "platform/render/Images.h"
#include "platform/render/Renderable.h"
#include "platform/scene/Node.h"

namespace holdout {

void DecalPass::Draw(FrameContext& ctx) {
    if (DecalProjector::Live().empty() || ctx.opaque.empty()) return;
    ShaderProgram* p = ctx.shaders.Mesh(kMeshProjector);
    if (!p) return;
    ctx.SetFrameUniforms(p);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: source 0.4 over 1 gives 0.4 + 1
    // * 0.6 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the redrawn surface towards the camera, so it passes the depth
    // test against itself.
    glPolygonOffset(-1.f, -2.f);
    for (DecalProjector* d : DecalProjector::Live()) {
        Bounds box = d->WorldBounds();
        receivers_.clear();
        for (const MeshItem& it : ctx.opaque)
            if (it.primary && !d->ignoreLayers.Contains(it.owner->GetNode()->Layer()) &&
                Overlap(box, it.bounds)) {
                // The list holds copies, so resetting state leaves the frame's opaque list
                // untouched.
                receivers_.push_back(it);
                receivers_.back().state = 0;
            }
        if (receivers_.empty()) continue;
        std::sort(receivers_.begin(), receivers_.end(),
                  [](const MeshItem& a, const MeshItem& b) { return a.meshId < b.meshId; });
        TextureUse tex;
        glm::vec4 tint = d->color;
        if (d->material) {
            tex = LookupTexture(d->material, nullptr, "_MainTex");
            tint *= d->material->Color();
        }
        // This also covers a material that yields no image; its colour still multiplies the tint.
        if (!tex.image) {
            tex.image = Images::Get(d->texture).get();
            tex.clamp = true;
        }
        ctx.BindTexture(0, tex);
        glUseProgram(p->Id());
        SetUniform(p, Uniform::MainST, tex.st);
        SetUniform(p, Uniform::Tint, tint);
        SetUniform(p, Uniform::Projector, d->WorldToProjector());
        SetUniform(p, Uniform::ProjectorDir, d->GetNode()->Forward());
        ctx.DrawRuns(receivers_, false, [](const MeshItem&, bool) { return true; });
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace holdout
